/*
 * Tests the chain of GameServices links. A call goes to the first appended link that overrides it,
 * so MenuLink takes ShowMenus while RunFrameScript and StartTimedEvents pass on to the
 * RecordingServices after it. A chain with no links returns false, an empty status and a hidden,
 * empty message state.
 */
#include "core/game_services.h"
#include "core/game_fixture.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// A link that owns the menus only.
class MenuLink : public GameServices {
public:
    void ShowMenus() override { shown = true; }
    bool shown = false;
};

TEST(GameServicesChain, EachCallGoesToTheFirstLinkThatOwnsIt) {
    MenuLink menus;
    test::RecordingServices later;
    GameServices chain;
    chain.Append(&menus);
    chain.Append(&later);
    later.stopGameInScript = true;

    chain.ShowMenus();
    EXPECT_TRUE(menus.shown);
    EXPECT_TRUE(chain.RunFrameScript("x = 1")) << "passed on past the menus to the script link";
    chain.StartTimedEvents();
    EXPECT_EQ(later.calls, QStringList({"RunFrameScript x = 1", "StartTimedEvents"}));
}

TEST(GameServicesChain, TheEndOfTheChainDoesNothing) {
    GameServices alone;
    EXPECT_FALSE(alone.RunFrameScript("x = 1"));
    EXPECT_FALSE(alone.IsFilePlaying("a.wav"));
    EXPECT_EQ(alone.MessageState(), QJsonObject({{"visible", false}, {"text", ""}}));
    EXPECT_TRUE(alone.MovieStatus().isEmpty());
}

} // namespace
} // namespace storyloom
