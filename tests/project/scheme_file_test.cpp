/*
 * Tests ReadSchemeFile and IsNoPictureName. ReadSchemeFile reads a scheme's Scheme.txt from a
 * schemes folder into a SchemeFile holding picture names, colours and optional title and logo
 * values. Each case writes record items through a fresh FixtureProject, reads them back and
 * compares every field. This pins how far the reader goes when the file ends early, when a count
 * is zero, negative or out of range, and when a value has the wrong type. Separate tests cover
 * letter-case-blind lookup of folder and file, colours that keep all 32 bits, and which names
 * count as "no picture".
 */
#include "project/scheme_file.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// Three items every scheme starts with and the reader passes over.
std::vector<RecordValue> Head(std::vector<RecordValue> rest) {
    std::vector<RecordValue> items{"Blue", "by someone", 1};
    // The case's own items follow the three filler items, so each case lists only the values the
    // reader interprets.
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
}

// One field per compared SchemeFile member. An empty optional ({}) means the file ended before
// that value, so the reader must leave it unset rather than zero it.
struct Expected {
    bool hasPictures;
    QStringList pictures;
    std::vector<VbColor> colors;
    std::optional<bool> titleHidden;
    std::optional<qint16> logoVariant;
    std::optional<bool> logoFlag;
};

// The cases trace the reading order: picture count and names, then colour count and colours, then
// three passed-over items, the title flag, one passed-over item, the logo variant and the logo
// flag. In "whole file", 0,0,0 are passed over, 1 gives titleHidden true, "x" is skipped, 1 gives
// logoVariant 1 and true gives logoFlag.
TEST(SchemeFile, ReadsAsFarAsTheFileGoesAndNoFurther) {
    struct Case {
        const char* what;
        std::vector<RecordValue> items;
        Expected expected;
    };
    // Only the first four picture names are kept: six names give a to d, and 30000 with one name
    // gives it plus three "[default]". A count of 0, or 40000 (which 30000 fits under but this
    // does not), clears hasPictures. A colour count of -1 still reads three colours, while 0 reads
    // none.
    const Case cases[] = {
        {"whole file", Head({4, "start.bmp", "load.bmp", "exit.bmp", "tile.bmp", 4, 0xFF0000, 0x00FF00, 0x0000FF,
                             0x123456, 0, 0, 0, 1, "x", 1, true}),
         {true, {"start.bmp", "load.bmp", "exit.bmp", "tile.bmp"}, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456}, true, 1,
          true}},
        {"three colours leave the buttons' colour out",
         Head({1, "start.bmp", 3, 1, 2, 3, 0, 0, 0, 0, "x", 0, false}),
         {true, {"start.bmp"}, {1, 2, 3}, false, 0, false}},
        {"names past the fourth are read and passed over",
         Head({6, "a", "b", "c", "d", "e", "f", 3, 7, 8, 9}), {true, {"a", "b", "c", "d"}, {7, 8, 9}, {}, {}, {}}},
        {"no picture count", {"Blue", "by someone"}, {false, {}, {}, {}, {}, {}}},
        {"a count of 0 ends the use of the file", Head({0, "start.bmp", 3, 1, 2, 3}), {false, {}, {}, {}, {}, {}}},
        {"names the file ran out before are the default", Head({3, "start.bmp"}),
         {true, {"start.bmp", "[default]", "[default]"}, {}, {}, {}, {}}},
        {"a huge count on a short file", Head({30000, "start.bmp"}),
         {true, {"start.bmp", "[default]", "[default]", "[default]"}, {}, {}, {}, {}}},
        {"a count too large for a number ends the reading", Head({40000, "a"}), {false, {}, {}, {}, {}, {}}},
        {"no colour count", Head({2, "a", "b"}), {true, {"a", "b"}, {}, {}, {}, {}}},
        {"a colour count of 0", Head({2, "a", "b", 0, 1, 2, 3}), {true, {"a", "b"}, {}, {}, {}, {}}},
        {"colours cut short keep those before the cut", Head({1, "a", 4, 10, 20}), {true, {"a"}, {10, 20}, {}, {}, {}}},
        {"a colour that is not a number", Head({1, "a", 3, 10, "red", 30}), {true, {"a"}, {10}, {}, {}, {}}},
        {"a title flag without logo values", Head({1, "a", 3, 1, 2, 3, "p", "q", "r", 0}),
         {true, {"a"}, {1, 2, 3}, false, {}, {}}},
        {"logo variant without its flag", Head({1, "a", 3, 1, 2, 3, "p", "q", "r", 5, "s", 1}),
         {true, {"a"}, {1, 2, 3}, true, 1, {}}},
        {"a negative colour count still gives three colours", Head({1, "a", -1, 1, 2, 3}),
         {true, {"a"}, {1, 2, 3}, {}, {}, {}}},
    };
    // Each case gets its own FixtureProject, so a file written for one case cannot be read by the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureProject p;
        p.Write("Schemes/Blue/Scheme.txt", c.items);
        // The folder is given with a trailing backslash and the scheme name apart from it. found
        // is expected true in every case, even where hasPictures ends false.
        const SchemeFile scheme = ReadSchemeFile(p.Path() + "Schemes\\", "Blue");
        EXPECT_TRUE(scheme.found);
        EXPECT_EQ(scheme.hasPictures, c.expected.hasPictures);
        EXPECT_EQ(scheme.pictures, c.expected.pictures);
        EXPECT_EQ(scheme.colors, c.expected.colors);
        EXPECT_EQ(scheme.titleHidden, c.expected.titleHidden);
        EXPECT_EQ(scheme.logoVariant, c.expected.logoVariant);
        EXPECT_EQ(scheme.logoFlag, c.expected.logoFlag);
    }
}

// The file is written all lower-case with an upper-case extension and asked for in mixed case.
// "Red" has no folder, and an empty name finds nothing.
TEST(SchemeFile, IsFoundInTheSchemesFolderWhateverTheLetterCase) {
    FixtureProject p;
    p.Write("schemes/blue/scheme.TXT", Head({1, "a"}));
    EXPECT_TRUE(ReadSchemeFile(p.Path() + "Schemes\\", "Blue").found);
    EXPECT_FALSE(ReadSchemeFile(p.Path() + "Schemes\\", "Red").found);
    EXPECT_FALSE(ReadSchemeFile(p.Path() + "Schemes\\", "").found);
}

// As a 32-bit pattern, -2147483633 + 2^32 = 2147483663 = 0x8000000F, so the colour keeps the
// stored bits rather than being clamped.
TEST(SchemeFile, ColoursKeepAllThirtyTwoBits) {
    FixtureProject p;
    // A system colour is stored as a negative Long.
    p.Write("Schemes/S/Scheme.txt", Head({1, "a", 3, qint64(-2147483633), 0xFFFFFF, 0}));
    EXPECT_EQ(ReadSchemeFile(p.Path() + "Schemes\\", "S").colors, (std::vector<VbColor>{0x8000000F, 0xFFFFFF, 0}));
}

// Matching is on the whole text, ignoring letter case only. A missing bracket, an added extension,
// a leading space or empty text do not match.
TEST(SchemeFile, NoPictureNamesInAnyLetterCase) {
    for (const char* name : {"[none]", "[NONE]", "[Default]", "[default]"}) EXPECT_TRUE(IsNoPictureName(name)) << name;
    for (const char* name : {"none", "[none].bmp", "", " [none]"}) EXPECT_FALSE(IsNoPictureName(name)) << name;
}

} // namespace
} // namespace storyloom
