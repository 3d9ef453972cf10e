/*
 * Starts the player binary with no arguments and expects it to exit with code 0 within 30 seconds.
 */
#include <QProcess>
#include <gtest/gtest.h>

TEST(Player, StartsAndEnds) {
    QProcess player;
    player.start(STORYLOOM_BINARY, {});
    ASSERT_TRUE(player.waitForFinished(30000));
    EXPECT_EQ(player.exitCode(), 0);
}
