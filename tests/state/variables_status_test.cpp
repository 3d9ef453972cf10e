/*
 * Tests the Variables Status text. VariablesStatusLines builds a help text, blank lines, and
 * headings for integer and variant variables, each followed by "Name = value" lines.
 * VariablesStatusPages cuts those lines into boxes of 25. mnuViewVariables_Click shows each box as
 * an Information message in turn, or a single error box when a value has no text form.
 */
#include "platform/vbscript/variant.h"
#include "state/project_variables.h"
#include "state/variables_status.h"
#include "support/clean_state.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

const QString kHelp =
    "This window allows you to view the value of all the project variables. To create a new project variable, "
    "click \"Project Variables...\" from the frame editor menu. To manually change the value of a variable, click "
    "\"Execute VBS code...\" from the Debug menu, and then enter: \"VARIABLE_NAME = NEW_VALUE\" (without the "
    "quotes).";
const QString kIntegerHeading =
    "-------------------------- INTEGER VARIABLES: --------------------------             ";
const QString kVariantHeading =
    "-------------------------- VARIANT VARIABLES: --------------------------             ";
// A line of 52 spaces with its line end; every box after the first starts with it.
const QString kBlankLine = QString(52, ' ') + "\r\n";

// Joins lines from..to, both ends included, each followed by CRLF, to rebuild the text a box is
// expected to hold.
QString Joined(const QStringList& lines, qsizetype from, qsizetype to) {
    QString text;
    for (qsizetype i = from; i <= to; ++i) text += lines[i] + "\r\n";
    return text;
}

TEST(VariablesStatus, ListsEveryVariableUnderItsHeading) {
    ProjectVariables variables;
    variables.Variables.Add("Key", 1);
    variables.Variables.Add("Door", -3);
    variables.VariablesVariant.Add("PlayerName", vbs::Variant(QString("Ann")));
    variables.VariablesVariant.Add("Nothing", vbs::Variant());
    variables.VariablesVariant.Add("Unknown", vbs::Variant::Null());
    variables.VariablesVariant.Add("Found", vbs::Variant::Boolean(true));
    // Empty and Null both print as nothing after "= ", and Boolean true prints as True.
    EXPECT_EQ(VariablesStatusLines(variables),
              QStringList({kHelp, "", "", kIntegerHeading, "", "Key = 1", "Door = -3", "", kVariantHeading, "",
                           "PlayerName = Ann", "Nothing = ", "Unknown = ", "Found = True"}));
}

TEST(VariablesStatus, TwentyFiveLinesToABox) {
    struct Case {
        int integers;
        int lines;
        int boxes;
    };
    // There are eight fixed lines plus one per integer. So 17 integers give 25 lines and one box,
    // 18 give 26 lines and two boxes, 42 give 50 lines and still two, and 43 give 51 lines and
    // three.
    for (const Case c : {Case{0, 8, 1}, Case{17, 25, 1}, Case{18, 26, 2}, Case{20, 28, 2}, Case{42, 50, 2},
                         Case{43, 51, 3}}) {
        ProjectVariables variables;
        for (int i = 0; i < c.integers; ++i) variables.Variables.Add(QString("V%1").arg(i), qint16(i));
        const QStringList lines = VariablesStatusLines(variables);
        ASSERT_EQ(lines.size(), c.lines) << c.integers;
        const QStringList pages = VariablesStatusPages(lines);
        ASSERT_EQ(pages.size(), c.boxes) << c.integers;
        // The first box holds lines 0 to 24; every later one starts with a
        // line of blanks; the last ends with one more line end.
        if (c.boxes == 1) {
            EXPECT_EQ(pages[0], Joined(lines, 0, lines.size() - 1) + "\r\n");
            continue;
        }
        EXPECT_EQ(pages[0], Joined(lines, 0, 24));
        EXPECT_EQ(pages.last(), kBlankLine + Joined(lines, (c.boxes - 1) * 25, lines.size() - 1) + "\r\n");
    }
}

TEST(VariablesStatus, BoxesWaitOneAfterTheOther) {
    CleanState state;
    ProjectVariables variables;
    for (int i = 0; i < 20; ++i) variables.Variables.Add(QString("V%1").arg(i), 0);
    mnuViewVariables_Click(variables);
    const auto& shown = state.dialogs.shown();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& box : shown) {
        EXPECT_EQ(box.request.icon, MsgIcon::Information);
        EXPECT_EQ(box.request.buttons, MsgButtons::Ok);
        EXPECT_EQ(box.request.title, "Variables Status");
    }
    EXPECT_EQ(shown[1].request.text, kBlankLine + "\r\n" + kVariantHeading + "\r\n\r\n\r\n");
}

TEST(VariablesStatus, AValueWithoutTextFormShowsTheErrorInstead) {
    CleanState state;
    ProjectVariables variables;
    variables.Variables.Add("Key", 1);
    // Nothing has no text form, so instead of any status box the player sees one Warning titled
    // Error, with a description after the fixed prefix.
    variables.VariablesVariant.Add("Window", vbs::Variant::Nothing());
    mnuViewVariables_Click(variables);
    const auto& shown = state.dialogs.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.icon, MsgIcon::Warning);
    EXPECT_EQ(shown[0].request.title, "Error");
    EXPECT_TRUE(shown[0].request.text.startsWith("Error displaying variables status. ")) << shown[0].request.text.toStdString();
    EXPECT_GT(shown[0].request.text.size(), QString("Error displaying variables status. ").size());
}

} // namespace
} // namespace storyloom::test
