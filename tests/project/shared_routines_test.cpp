/*
 * Tests two helpers. DeleteFileIfExists removes only the one named file, matching names without
 * regard to letter case, and stays silent for a file already gone, a wildcard pattern, a missing
 * folder or an empty path. NonNegative clamps values below zero to zero for int, double and 64-bit
 * input.
 */
#include "project/shared_routines.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(DeleteFileIfExists, DeletesTheOneFileAndNeverComplains) {
    FixtureProject p;
    p.WriteBytes("Temp001.dat", "x");
    p.WriteBytes("keep.dat", "x");
    DeleteFileIfExists(p.Path() + "TEMP001.DAT");
    EXPECT_FALSE(p.Exists("Temp001.dat"));
    DeleteFileIfExists(p.Path() + "Temp001.dat"); // gone already
    DeleteFileIfExists(p.Path() + "*.dat");       // a pattern deletes nothing
    DeleteFileIfExists(p.Path() + "Missing\\x.dat");
    DeleteFileIfExists("");
    EXPECT_TRUE(p.Exists("keep.dat"));
}

TEST(NonNegative, ClampsBelowZero) {
    EXPECT_EQ(NonNegative(-5), 0);
    EXPECT_EQ(NonNegative(7), 7);
    EXPECT_EQ(NonNegative(0), 0);
    EXPECT_EQ(NonNegative(-2.5), 0.0);
    // -(2^40) lies far outside 32 bits and still clamps to 0.
    EXPECT_EQ(NonNegative(qint64(-1) << 40), 0);
}

} // namespace
} // namespace storyloom
