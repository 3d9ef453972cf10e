/*
 * Tests VariablesCollection as a list of shared members counted from one, with optional keys that
 * are unique and matched without regard to case. It also tests how scripts reach those members as
 * objects. Failures are checked by number: 9 for a bad position, 5 for an unknown key, 457 for a
 * duplicate key, and 6 for a value that does not fit.
 */
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"
#include "state/variables_collection.h"
#include "support/runtime_error_number.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// Collects names in iteration order, which the tests use to see positions close up after a remove.
QStringList Names(const VariablesCollection& list) {
    QStringList names;
    for (const auto& v : list) names << v->Name();
    return names;
}

TEST(VariablesCollection, PositionsCountFromOneAndCloseUpAfterRemove) {
    VariablesCollection list;
    const auto a = list.Add("A", 1);
    list.Add("B", 2);
    list.Add("A", 3);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(1), a) << "Add returns the member the list holds";
    EXPECT_EQ(list.Item(3)->Value(), 3) << "names may repeat";
    list.Remove(1);
    EXPECT_EQ(Names(list), QStringList({"B", "A"}));
    EXPECT_EQ(list.Item(1)->Name(), "B");
    EXPECT_EQ(a->Name(), "A") << "a removed member lives on while someone holds it";
    // With two members left, 0, -1 and 3 all lie outside 1 to 2. The count check afterwards shows
    // that the failed removes removed nothing.
    for (int bad : {0, -1, 3}) {
        EXPECT_EQ(test::ErrorNumberOf([&] { list.Item(bad); }), 9) << bad;
        EXPECT_EQ(test::ErrorNumberOf([&] { list.Remove(bad); }), 9) << bad;
    }
    EXPECT_EQ(list.Count(), 2);
}

TEST(VariablesCollection, KeysAreUniqueAndFoundWithoutRegardToCase) {
    VariablesCollection list;
    list.Add("A", 1, "first");
    list.Add("B", 2);
    list.Add("C", 3, "third");
    EXPECT_EQ(list.Item("FIRST")->Name(), "A");
    EXPECT_EQ(test::ErrorNumberOf([&] { list.Add("D", 4, "Third"); }), 457);
    EXPECT_EQ(list.Count(), 3) << "a refused add adds nothing";
    EXPECT_EQ(test::ErrorNumberOf([&] { list.Item("none"); }), 5);
    EXPECT_EQ(test::ErrorNumberOf([&] { list.Item(QString()); }), 5) << "members without a key are not filed under \"\"";
    list.Remove("first");
    EXPECT_EQ(Names(list), QStringList({"B", "C"}));
    EXPECT_EQ(list.Item("third")->Name(), "C") << "keys survive the move up";
    list.Add("E", 5, "first");
    // After A is removed, B and C sit at positions 1 and 2, so E, added last, is item 3.
    EXPECT_EQ(list.Item(3)->Name(), "E") << "a removed key may be used again";
}

// Scripts get the members themselves and use Name and Value as properties.
TEST(VariablesCollection, ScriptsReadAndWriteTheSharedMembers) {
    VariablesCollection list;
    const auto key = list.Add("Key", 0);
    vbs::Object& object = *list.Item(1);
    const auto let = [&](const QString& member, const vbs::Variant& value) {
        object.Invoke(object.FindMember(member), vbs::Access::Let, {}, &value);
    };
    // The member name matches without regard to case ("value" here, "Value" below), and the string
    // "12" is converted to the integer 12.
    let("value", vbs::Variant(QString("12")));
    EXPECT_EQ(key->Value(), 12);
    EXPECT_EQ(object.DefaultValue().AsInteger(), 12);
    try {
        // 40000 is above 32767, so the assignment fails with 6 and the member keeps 12.
        let("Value", vbs::Variant::Long(40000));
        ADD_FAILURE() << "40000 does not fit";
    } catch (const vbs::ScriptError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(key->Value(), 12) << "a failed assignment keeps the value";
    EXPECT_EQ(vbs::ToString(object.Get("Name")), "Key");

    // A VariantCollection member created as an Integer accepts a string through the same Let call.
    // It reports its own script type name.
    VariantCollection variants;
    const auto name = variants.Add("Player", vbs::Variant::Integer(0));
    vbs::Object& variant = *name;
    const vbs::Variant text(QString::fromUtf8("Анна"));
    variant.Invoke(variant.FindMember("Value"), vbs::Access::Let, {}, &text);
    EXPECT_EQ(name->Value().AsString(), QString::fromUtf8("Анна"));
    EXPECT_EQ(variant.TypeName(), "ClassVariableVariant");
}

} // namespace
} // namespace storyloom
