/*
 * Tests the Scripting.Dictionary that CreateObject returns, reaching it only through UseMember,
 * AssignMember, MemberValue and EnumerateAll. These go through the same member lookup and Invoke
 * path a script uses. The cases cover keys compared by value or by object identity, insertion
 * order, renaming keys, compare mode and argument-count errors. Token is a native object with an
 * empty member table whose only role is to be a distinct object.
 */
#include "platform/vbscript/native_object.h"
#include "builtin_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

// Each call returns a new, empty dictionary.
Variant NewDictionary() {
    BuiltinCaller caller;
    return caller.Value("CreateObject", {S("Scripting.Dictionary")});
}

// Numeric keys match across subtypes, so Double 2.0 finds the Integer key 2, but the text "2" does
// not. A duplicate Add gives 457, removing a missing key gives 32811, and an array key gives 13.
TEST(Dictionary, AddLookUpRemoveAndCount) {
    const Variant d = NewDictionary();
    EXPECT_EQ(TypeName(d), QStringLiteral("Dictionary"));
    EXPECT_EQ(UseMember(d, "Add", {S("a"), I(1)}).error, 0);
    EXPECT_EQ(UseMember(d, "Add", {I(2), S("two")}).error, 0);
    EXPECT_TRUE(Matches(UseMember(d, "Add", {S("a"), I(9)}), Err(457)));
    EXPECT_TRUE(Matches(UseMember(d, "Count"), L(2)));
    EXPECT_TRUE(Matches(UseMember(d, "Item", {S("a")}), I(1)));
    EXPECT_TRUE(Matches(UseMember(d, "", {D(2.0)}), S("two"))) << "numbers are keys by value";
    EXPECT_TRUE(Matches(UseMember(d, "Exists", {S("A")}), B(false))) << "binary compare by default";
    EXPECT_TRUE(Matches(UseMember(d, "Exists", {S("2")}), B(false))) << "text is not a number key";
    EXPECT_TRUE(Matches(UseMember(d, "Remove", {S("zzz")}), Err(32811)));
    EXPECT_EQ(UseMember(d, "Remove", {S("a")}).error, 0);
    EXPECT_TRUE(Matches(UseMember(d, "Count"), L(1)));
    EXPECT_TRUE(Matches(UseMember(d, "Item", {I(2)}), S("two"))) << "positions follow a removal";
    EXPECT_EQ(UseMember(d, "RemoveAll").error, 0);
    EXPECT_TRUE(Matches(UseMember(d, "Count"), L(0)));
    EXPECT_TRUE(Matches(UseMember(d, "Add", {Variant(ArrayData::FromValues({})), I(1)}), Err(13)));
}

// Reading a missing key through Item returns Empty and also adds the key. Assigning through Item
// or the default member creates or overwrites a key, so Count ends at 2.
TEST(Dictionary, ReadingAMissingKeyAddsIt) {
    const Variant d = NewDictionary();
    EXPECT_TRUE(Matches(UseMember(d, "Item", {S("x")}), E()));
    EXPECT_TRUE(Matches(UseMember(d, "Exists", {S("x")}), B(true)));
    EXPECT_EQ(AssignMember(d, "Item", I(5), {S("y")}).error, 0);
    EXPECT_EQ(AssignMember(d, "", I(6), {S("y")}).error, 0);
    EXPECT_TRUE(Matches(UseMember(d, "Item", {S("y")}), I(6)));
    EXPECT_TRUE(Matches(UseMember(d, "Count"), L(2)));
}

// Assigning Key renames a key in place: "a" becomes "z" at the same position, while Items keep
// their values. Renaming onto an existing key gives 457, renaming a missing key gives 32811, and
// reading Key fails with 438. For Each walks the keys, so its second item is "z".
TEST(Dictionary, KeysAndItemsKeepTheOrderOfAdding) {
    const Variant d = NewDictionary();
    for (const char* key : {"c", "a", "b"}) UseMember(d, "Add", {S(key), S(key)});
    AssignMember(d, "Key", S("z"), {S("a")});
    EXPECT_EQ(ElementsOf(MemberValue(d, "Keys")), QStringList({"String \"c\"", "String \"z\"", "String \"b\""}));
    EXPECT_EQ(ElementsOf(MemberValue(d, "Items")), QStringList({"String \"c\"", "String \"a\"", "String \"b\""}));
    EXPECT_TRUE(Matches(AssignMember(d, "Key", S("b"), {S("c")}), Err(457)));
    EXPECT_TRUE(Matches(AssignMember(d, "Key", S("q"), {S("nope")}), Err(32811)));
    EXPECT_TRUE(Matches(UseMember(d, "Key", {S("z")}), Err(438)));
    std::vector<Variant> walked = EnumerateAll(d);
    ASSERT_EQ(walked.size(), 3u);
    EXPECT_TRUE(Matches(walked[1], S("z")));
    EXPECT_EQ(ElementsOf(MemberValue(NewDictionary(), "Keys")), QStringList());
}

// CompareMode 1 makes keys ignore case, and Count-style reading returns it as a Long. Once an item
// is stored the mode cannot change (5), and -1 is refused even on an empty dictionary.
TEST(Dictionary, TextCompareModeIgnoresCaseAndIsSetOnlyWhileEmpty) {
    const Variant d = NewDictionary();
    EXPECT_EQ(AssignMember(d, "CompareMode", I(1)).error, 0);
    UseMember(d, "Add", {S("Key"), I(1)});
    EXPECT_TRUE(Matches(UseMember(d, "Exists", {S("KEY")}), B(true)));
    EXPECT_TRUE(Matches(UseMember(d, "Add", {S("kEy"), I(2)}), Err(457)));
    EXPECT_TRUE(Matches(UseMember(d, "CompareMode"), L(1)));
    EXPECT_TRUE(Matches(AssignMember(d, "CompareMode", I(0)), Err(5)));
    EXPECT_TRUE(Matches(AssignMember(NewDictionary(), "CompareMode", I(-1)), Err(5)));
}

// The member table has a name but no members, so only the object's identity takes part in the
// test.
class Token : public NativeObject<Token> {
public:
    static const MemberTable& Members() {
        static const MemberTable table(QStringLiteral("Token"));
        return table;
    }
};

// Two Tokens are different keys even though neither has any state. AssignMember passes an object
// with Set access, so the stored item is the same object, checked by pointer.
TEST(Dictionary, ObjectsAreKeysByIdentityAndItemsByReference) {
    const Variant d = NewDictionary();
    const Variant first(MakeRef<Token>()), second(MakeRef<Token>());
    UseMember(d, "Add", {first, S("first")});
    EXPECT_TRUE(Matches(UseMember(d, "Exists", {second}), B(false)));
    EXPECT_TRUE(Matches(UseMember(d, "Item", {first}), S("first")));
    EXPECT_EQ(AssignMember(d, "Item", second, {S("held")}).error, 0);
    EXPECT_EQ(MemberValue(d, "Item", {S("held")}).AsObject(), second.AsObject());
}

// Add with one argument and Exists with none give 450, and an unknown member gives 438.
TEST(Dictionary, WrongArgumentCountsAreReported) {
    const Variant d = NewDictionary();
    EXPECT_TRUE(Matches(UseMember(d, "Add", {S("a")}), Err(450)));
    EXPECT_TRUE(Matches(UseMember(d, "Exists"), Err(450)));
    EXPECT_TRUE(Matches(UseMember(d, "Nonsense"), Err(438)));
}

// Class names match regardless of case. Unknown names, empty names and extra name segments all
// give 429. The RegExp object reports the type name IRegExp2, and FindClass also finds the class
// by its lowercase name.
TEST(CreateObject, KnowsTheLibraryObjectsAndRefusesOthers) {
    CheckCalls({
        {"CreateObject", {S("Scripting.FileSystemObject.Nope")}, Err(429)},
        {"CreateObject", {S("Word.Application")}, Err(429)},
        {"CreateObject", {S("")}, Err(429)},
    });
    BuiltinCaller caller;
    EXPECT_EQ(TypeName(caller.Value("CreateObject", {S("scripting.dictionary")})), QStringLiteral("Dictionary"));
    EXPECT_EQ(TypeName(caller.Value("CreateObject", {S("VBScript.RegExp")})), QStringLiteral("IRegExp2"));
    EXPECT_NE(BuiltinTable::Standard().FindClass(QStringLiteral("regexp")), nullptr);
}

} // namespace
} // namespace storyloom::vbs::testing
