/*
 * Checks ProjectVariables: loading Config/Variables into an integer list and a variant list, and
 * reading, setting and clearing entries by name. Each test gets a fresh fixture project, with
 * paths and interface texts set up before use. Errors land in the CleanState dialogs, which
 * Reports() returns as full texts, built here by Report for comparison. Most tests also assert
 * that no dialog appeared.
 */
#include "platform/vbscript/conversions.h"
#include "project/interface_texts.h"
#include "project/project_paths.h"
#include "state/project_variables.h"
#include "support/clean_state.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// Puts the fixed heading of the error dialog before a detail, so expected texts match what the
// dialogs record.
QString Report(const QString& detail) {
    return "An error has occurred. The program may not work properly. Press 'Esc' and the click 'Exit' to "
           "quit.\r\n\r\nError description:" +
           detail;
}

const QString kLoadFailure = Report(" Unable to load variables list.");

// "Name=Value" per member, for comparing whole lists at once.
QStringList Listed(const VariablesCollection& list) {
    QStringList out;
    for (const auto& v : list) out << v->Name() + "=" + QString::number(v->Value());
    return out;
}
QStringList Listed(const VariantCollection& list) {
    QStringList out;
    for (const auto& v : list) out << v->Name() + "=" + vbs::ToString(v->Value());
    return out;
}

class VariablesTest : public ::testing::Test {
protected:
    VariablesTest() {
        p.MakeFolder("Config");
        SetProjectPaths(p.Path());
        FillUiTexts(0);
    }
    // Writes the given records as the variables file and loads it at once.
    void LoadFile(const std::vector<RecordValue>& items) {
        p.Write("Config/Variables", items);
        vars.LoadVariables();
    }
    void LoadBytes(const QByteArray& bytes) {
        p.WriteBytes("Config/Variables", bytes);
        vars.LoadVariables();
    }
    QStringList Reports() const { return state.dialogs.Texts(); }

    CleanState state;
    FixtureProject p;
    ProjectVariables vars;
};

TEST_F(VariablesTest, LoadsIntegerNamesThenVariantNamesAfterTheMarker) {
    vars.Disappear.Add("Hall", 3);
    // The first item is a header, not a name. The first *** switches to variant names, and a later
    // one is skipped rather than listed. A repeated integer name is kept twice.
    LoadFile({"Variables v2", "Key", "Door", "Key", "***", "Player", "***", "Score"});
    EXPECT_EQ(Listed(vars.Variables), QStringList({"Key=0", "Door=0", "Key=0"}));
    EXPECT_EQ(Listed(vars.VariablesVariant), QStringList({"Player=0", "Score=0"}));
    // Loaded variants start as Integer zero.
    for (const auto& v : vars.VariablesVariant) EXPECT_EQ(v->Value().Type(), vbs::VarType::Integer);
    EXPECT_EQ(Listed(vars.Disappear), QStringList{"Hall=3"}) << "loading leaves the hidden hotspots alone";
    EXPECT_TRUE(Reports().isEmpty());

    // Loading again (a loaded game) starts from empty lists and zero values.
    vars.ChangeVariableValue("Door", 1);
    // The number 0 serves as the header here.
    LoadFile({0, "Door"});
    EXPECT_EQ(Listed(vars.Variables), QStringList{"Door=0"});
    EXPECT_EQ(vars.VariablesVariant.Count(), 0);
}

// The header may be any item; names are read as text whatever their form.
TEST_F(VariablesTest, HeaderOfAnyFormAndNamesOfAnyForm) {
    const std::vector<std::vector<RecordValue>> files{
        {12, "A"}, {true, "A"}, {RecordEmpty{}, "A"}, {-1.5, "A"}, {"h", 12}};
    for (const auto& file : files) {
        LoadFile(file);
        EXPECT_EQ(vars.Variables.Count(), 1);
    }
    // Read after the last file, whose numeric name became the text 12.
    EXPECT_EQ(vars.Variables.Item(1)->Name(), "12");
    EXPECT_TRUE(Reports().isEmpty());
}

TEST_F(VariablesTest, WindowsCyrillicNamesAreDecoded) {
    LoadBytes("\"h\"\r\n\"\xca\xeb\xfe\xf7\"\r\n\"***\"\r\n\"\xc8\xec\xff\"\r\n");
    EXPECT_EQ(Listed(vars.Variables), QStringList{QString::fromUtf8("Ключ=0")});
    EXPECT_EQ(Listed(vars.VariablesVariant), QStringList{QString::fromUtf8("Имя=0")});
    // Set and then read back by the decoded name, the variable keeps its value.
    vars.ChangeVariableValue(QString::fromUtf8("Ключ"), 1);
    EXPECT_EQ(vars.GetVariableValue(QString::fromUtf8("Ключ")), 1);
}

TEST_F(VariablesTest, HeaderOnlyGivesEmptyListsSilently) {
    LoadFile({"header"});
    EXPECT_EQ(vars.Variables.Count(), 0);
    EXPECT_EQ(vars.VariablesVariant.Count(), 0);
    EXPECT_TRUE(Reports().isEmpty());
}

// A broken file is reported once; the names read before the fault stay and
// the lists held before the load are gone.
TEST_F(VariablesTest, BrokenFilesAreReportedAndKeepWhatWasRead) {
    struct Case {
        const char* name;
        QByteArray bytes; // null: no file at all
        QStringList variables;
        QStringList variants;
    };
    const std::vector<Case> cases{
        {"Missing", QByteArray(), {}, {}},
        {"Empty", QByteArray(""), {}, {}},
        {"CutInsideAName", "\"h\"\r\n\"Key\"\r\n\"Do", {"Key=0"}, {}},
        {"CutInsideAVariantName", "\"h\"\r\n\"Key\"\r\n\"***\"\r\n\"Pla", {"Key=0"}, {}},
        {"UnquotedNameWithoutLineEnd", "\"h\"\r\n\"A\"\r\n\"***\"\r\n\"B\"\r\nC", {"A=0"}, {"B=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.dialogs.Clear();
        // Old members added before each load show that a failed load still empties the lists
        // first.
        vars.Variables.Add("Old", 1);
        vars.VariablesVariant.Add("OldV", vbs::Variant::Integer(1));
        // A null array removes the file; the empty but non-null one writes a zero-byte file.
        if (c.bytes.isNull())
            p.Remove("Config/Variables");
        else
            p.WriteBytes("Config/Variables", c.bytes);
        vars.LoadVariables();
        // Exactly one dialog per load, whatever the fault.
        EXPECT_EQ(Reports(), QStringList{kLoadFailure});
        EXPECT_EQ(Listed(vars.Variables), c.variables);
        EXPECT_EQ(Listed(vars.VariablesVariant), c.variants);
    }
}

TEST_F(VariablesTest, ChangeVariableValueSetsOrFlipsEveryMatch) {
    struct Case {
        qint16 before;
        qint16 newValue;
        qint16 after;
    };
    // A new value of -1 flips the lowest bit: 0 becomes 1, 1 becomes 0, 2 becomes 3 and -1 becomes
    // -2. Any other value is stored as given, including both ends of the 16-bit range.
    const std::vector<Case> cases{
        {0, -1, 1}, {1, -1, 0}, {2, -1, 3}, {-1, -1, -2}, {7, 0, 0}, {0, 1, 1}, {3, 32767, 32767}, {1, -32768, -32768},
    };
    for (const Case& c : cases) {
        vars.Clear();
        vars.Variables.Add("Key", c.before);
        vars.Variables.Add("Door", 5);
        // Two members share the name to show that every match changes, while Door between them is
        // untouched.
        vars.Variables.Add("Key", c.before);
        vars.ChangeVariableValue("Key", c.newValue);
        EXPECT_EQ(Listed(vars.Variables),
                  QStringList({"Key=" + QString::number(c.after), "Door=5", "Key=" + QString::number(c.after)}))
            << c.before << " with " << c.newValue;
    }
    EXPECT_TRUE(Reports().isEmpty());
}

TEST_F(VariablesTest, NamesMatchExactlyAndUnknownNamesChangeNothingSilently) {
    vars.Variables.Add("Key", 0);
    vars.VariablesVariant.Add("Key", vbs::Variant::Integer(0));
    // Case, surrounding spaces, the empty name and a prefix all fail to match.
    for (const char* other : {"key", "KEY", "Key ", " Key", "", "Ke"}) {
        vars.ChangeVariableValue(other, 1);
        vars.ChangeVariableVariantValue(other, vbs::Variant(QString("x")));
        EXPECT_EQ(vars.GetVariableValue(other), ProjectVariables::kMissingVariable) << other;
    }
    // Neither list changed.
    EXPECT_EQ(Listed(vars.Variables), QStringList{"Key=0"});
    EXPECT_EQ(Listed(vars.VariablesVariant), QStringList{"Key=0"});
    EXPECT_TRUE(Reports().isEmpty());
}

TEST_F(VariablesTest, GetVariableValueReadsTheFirstOfAName) {
    EXPECT_EQ(vars.GetVariableValue("Key"), -32000) << "empty list";
    vars.Variables.Add("Key", 4);
    vars.Variables.Add("Key", 9);
    vars.Variables.Add("Low", -32000);
    vars.VariablesVariant.Add("Only", vbs::Variant::Integer(1));
    EXPECT_EQ(vars.GetVariableValue("Key"), 4);
    EXPECT_EQ(vars.GetVariableValue("Low"), -32000) << "indistinguishable from a missing variable";
    EXPECT_EQ(vars.GetVariableValue("Only"), -32000) << "variant variables are not integer variables";
}

TEST_F(VariablesTest, ChangeVariableVariantValueStoresTheValueAsGiven) {
    vars.VariablesVariant.Add("V", vbs::Variant::Integer(0));
    vars.VariablesVariant.Add("W", vbs::Variant::Integer(0));
    // Two V members sit around W so that every match, and only matches, can be checked.
    vars.VariablesVariant.Add("V", vbs::Variant::Integer(0));
    vars.Variables.Add("V", 0);
    // Several variant types, each of which must be stored with its type and text unchanged.
    const std::vector<vbs::Variant> values{vbs::Variant::Integer(-1), vbs::Variant(QString::fromUtf8("Иван")),
                                           vbs::Variant::Boolean(true), vbs::Variant::Double(2.5),
                                           vbs::Variant::Date(36526.5), vbs::Variant()};
    for (const vbs::Variant& value : values) {
        vars.ChangeVariableVariantValue("V", value);
        // Both V members take the value, while W at item 2 keeps its Integer type.
        for (int i : {1, 3}) {
            const vbs::Variant& stored = vars.VariablesVariant.Item(i)->Value();
            EXPECT_EQ(stored.Type(), value.Type());
            EXPECT_EQ(vbs::ToString(stored), vbs::ToString(value));
        }
        EXPECT_EQ(vars.VariablesVariant.Item(2)->Value().Type(), vbs::VarType::Integer);
    }
    EXPECT_EQ(vars.GetVariableValue("V"), 0) << "the integer variable of the same name is another variable";
}

TEST_F(VariablesTest, ClearEmptiesAllThreeLists) {
    LoadFile({"h", "A", "***", "B"});
    vars.Disappear.Add("Hall", 2);
    // Unlike LoadVariables, Clear also empties Disappear.
    vars.Clear();
    EXPECT_EQ(vars.Variables.Count() + vars.VariablesVariant.Count() + vars.Disappear.Count(), 0);
}

} // namespace
} // namespace storyloom
