/*
 * Tests the RegExp object that CreateObject("VBScript.RegExp") returns, reached only through its
 * script members. Pattern and the three flags are assigned, then Test, Execute and Replace are
 * called through UseMember or MemberValue. NewRegExp builds a fresh object for every row, so no
 * row sees settings left by another. The tables fix the pattern dialect (line ends, escapes, empty
 * classes, dollar sequences), and bad patterns raise error 5017 from the call that uses them.
 */
#include "builtin_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

// Aggregate order is pattern, ignoreCase, global, multiline, so {"o", false, true} turns on Global
// only. Flags not given stay false.
struct RegExpSettings {
    const char* pattern;
    bool ignoreCase = false;
    bool global = false;
    bool multiline = false;
};

Variant NewRegExp(const RegExpSettings& s) {
    // The caller is needed only to reach CreateObject.
    BuiltinCaller caller;
    const Variant re = caller.Value("CreateObject", {S("VBScript.RegExp")});
    AssignMember(re, "Pattern", S(s.pattern));
    AssignMember(re, "IgnoreCase", B(s.ignoreCase));
    AssignMember(re, "Global", B(s.global));
    AssignMember(re, "Multiline", B(s.multiline));
    return re;
}

// Without Multiline, $ does not match before a trailing "\n". With it, \n, \r\n and a lone \r all
// end a line. [] matches nothing, [^] matches any character including "\n", and [\b] is a
// backspace, while \b outside a class is a word boundary.
TEST(RegExp, TestFollowsTheScriptsPatternSyntax) {
    struct Case {
        RegExpSettings settings;
        const char* text;
        Outcome expected;
    };
    const Case cases[] = {
        {{"^\\d+$"}, "12345", B(true)},
        {{"^\\d+$"}, "123a", B(false)},
        {{"abc"}, "xABCx", B(false)},
        {{"abc", true}, "xABCx", B(true)},
        {{"end$"}, "the end\n", B(false)},               // $ is the very end without Multiline
        {{"end$", false, false, true}, "the end\nx", B(true)},
        {{"end$", false, false, true}, "the end\r\nx", B(true)},
        {{"^x", false, false, true}, "a\rx", B(true)},      // \r ends a line too
        {{"^x"}, "a\nx", B(false)},
        {{"a.c"}, "a\rc", B(false)},                       // . stops at every line terminator
        {{"a.c"}, "a-c", B(true)},
        {{"\\u0416"}, "Ж", B(true)},
        {{"\\x41"}, "A", B(true)},
        {{"a\\vb"}, "a\vb", B(true)},
        {{"[\\b]"}, "\b", B(true)},
        {{"\\y\\e\\s"}, "ye ", B(true)},                   // unknown escapes stand for the letter
        {{"[]"}, "anything", B(false)},
        {{"^[^]$"}, "\n", B(true)},
        {{"[a-c]+"}, "xxbxx", B(true)},
        {{"[[]"}, "[", B(true)},
        {{"(a|b)\\1"}, "bb", B(true)},
        {{"\\bword\\b"}, "a word here", B(true)},
        {{"colou?r"}, "color", B(true)},
        {{"a{2,3}"}, "caac", B(true)},
        {{""}, "", B(true)},
        {{"(unclosed"}, "x", Err(5017)},
        {{"a**"}, "x", Err(5017)},
        {{"[z-a]"}, "x", Err(5017)},
    };
    for (const Case& c : cases) {
        const Variant re = NewRegExp(c.settings);
        EXPECT_TRUE(Matches(UseMember(re, "Test", {S(c.text)}), c.expected)) << "/" << c.settings.pattern << "/ on " << c.text;
    }
}

// Global (\w)(\d)? on "a1 b c3" finds "a1" at 0, "b" at 3 and "c3" at 5. Item is zero-based, so
// Item(1) is "b". SubMatches has one slot per group, two here, and the digit group that took no
// part is Empty. Index 2 of SubMatches and index 3 of the matches are out of range and give 5. An
// empty member name reaches the default member. Enumeration yields the same three matches in
// order.
TEST(RegExp, ExecuteGivesMatchesWithPositionsAndSubMatches) {
    const Variant re = NewRegExp({"(\\w)(\\d)?", false, true});
    const Variant matches = MemberValue(re, "Execute", {S("a1 b c3")});
    EXPECT_EQ(TypeName(matches), QStringLiteral("IMatchCollection2"));
    ASSERT_TRUE(Matches(UseMember(matches, "Count"), L(3)));
    const Variant second = MemberValue(matches, "Item", {I(1)});
    EXPECT_TRUE(Matches(UseMember(second, "Value"), S("b")));
    EXPECT_TRUE(Matches(UseMember(second, ""), S("b")));
    EXPECT_TRUE(Matches(UseMember(second, "FirstIndex"), L(3)));
    EXPECT_TRUE(Matches(UseMember(second, "Length"), L(1)));
    const Variant groups = MemberValue(second, "SubMatches");
    EXPECT_TRUE(Matches(UseMember(groups, "Count"), L(2)));
    EXPECT_TRUE(Matches(UseMember(groups, "", {I(0)}), S("b")));
    EXPECT_TRUE(Matches(UseMember(groups, "", {I(1)}), E())) << "a group that took no part is Empty";
    EXPECT_TRUE(Matches(UseMember(groups, "", {I(2)}), Err(5)));
    EXPECT_TRUE(Matches(UseMember(matches, "", {I(3)}), Err(5)));
    const std::vector<Variant> walked = EnumerateAll(matches);
    ASSERT_EQ(walked.size(), 3u);
    EXPECT_TRUE(Matches(UseMember(walked[2], "Value"), S("c3")));

    // The change applies to the same object's next Execute, which then returns only the first
    // match. A text with no match gives Count 0, not an error.
    AssignMember(re, "Global", B(false));
    EXPECT_TRUE(Matches(UseMember(MemberValue(re, "Execute", {S("a1 b c3")}), "Count"), L(1)));
    EXPECT_TRUE(Matches(UseMember(MemberValue(re, "Execute", {S("!!")}), "Count"), L(0)));
}

// $n inserts a group, $& the match, $` and $' the text before and after it, and $$ a dollar sign.
// $5 with no group 5 stays literal. With one group, $10 is read as $1 followed by "0", giving
// "ab0c"; with ten groups it means group 10, giving "j". A global x* matches empty at every
// position including the end, giving "-a-b-".
TEST(RegExp, ReplaceExpandsDollarSequences) {
    struct Case {
        RegExpSettings settings;
        const char* text;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {{"o", false, true}, "foo boo", "0", "f00 b00"},
        {{"o"}, "foo boo", "0", "f0o boo"},
        {{"(\\w+) (\\w+)"}, "hello world", "$2 $1", "world hello"},
        {{"b"}, "abc", "[$&]", "a[b]c"},
        {{"b"}, "abc", "[$`|$']", "a[a|c]c"},
        {{"b"}, "abc", "$$", "a$c"},
        {{"b"}, "abc", "$5", "a$5c"},
        {{"(b)"}, "abc", "$10", "ab0c"},
        {{"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)"}, "abcdefghij", "$10", "j"},
        {{"x*", false, true}, "ab", "-", "-a-b-"},
        {{"B", true, true}, "abBa", "", "aa"},
    };
    for (const Case& c : cases) {
        const Variant re = NewRegExp(c.settings);
        EXPECT_TRUE(Matches(UseMember(re, "Replace", {S(c.text), S(c.replacement)}), S(c.expected)))
            << "/" << c.settings.pattern << "/ " << c.text << " -> " << c.replacement;
    }
    EXPECT_TRUE(Matches(UseMember(NewRegExp({"("}), "Replace", {S("a"), S("b")}), Err(5017)));
}

// Each change to IgnoreCase or Pattern affects the very next Test on the same object. A Null
// argument to Test gives 94.
TEST(RegExp, PropertiesReadBackAndChangesRecompile) {
    const Variant re = NewRegExp({"a"});
    EXPECT_TRUE(Matches(UseMember(re, "Pattern"), S("a")));
    EXPECT_TRUE(Matches(UseMember(re, "Global"), B(false)));
    EXPECT_TRUE(Matches(UseMember(re, "Test", {S("A")}), B(false)));
    AssignMember(re, "IgnoreCase", B(true));
    EXPECT_TRUE(Matches(UseMember(re, "Test", {S("A")}), B(true)));
    AssignMember(re, "Pattern", S("b"));
    EXPECT_TRUE(Matches(UseMember(re, "Test", {S("A")}), B(false)));
    EXPECT_TRUE(Matches(UseMember(re, "Test", {N()}), Err(94)));
}

} // namespace
} // namespace storyloom::vbs::testing
