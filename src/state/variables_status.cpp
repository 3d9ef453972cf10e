/*
 * Builds the Debug menu's variable listing as lines, cuts the lines into message-box texts and
 * shows the boxes in turn. VariablesStatusLines and VariablesStatusPages show nothing themselves.
 * The click handler only joins them and turns a script or run-time error raised while building
 * into a single warning box.
 */
#include "state/variables_status.h"

#include "platform/dialogs.h"
#include "platform/runtime_error.h"
#include "platform/vbscript/operators.h"
#include "platform/vbscript/script_error.h"
#include "state/project_variables.h"

namespace storyloom {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
constexpr int kLinesPerBox = 25;

QString Heading(const QString& words) {
    const QString hyphens(26, u'-');
    // A heading is 26 hyphens on each side of the words, then 13 trailing blanks.
    return hyphens + u' ' + words + u' ' + hyphens + QString(13, u' ');
}

} // namespace

QStringList VariablesStatusLines(const ProjectVariables& variables) {
    QStringList lines;
    lines << QStringLiteral(
                 "This window allows you to view the value of all the project variables. To create a new project "
                 "variable, click \"Project Variables...\" from the frame editor menu. To manually change the value "
                 "of a variable, click \"Execute VBS code...\" from the Debug menu, and then enter: "
                 "\"VARIABLE_NAME = NEW_VALUE\" (without the quotes).")
          << QString() << QString() << Heading(QStringLiteral("INTEGER VARIABLES:")) << QString();
    for (const auto& variable : variables.Variables)
        lines << variable->Name() + QStringLiteral(" = ") + QString::number(variable->Value());
    lines << QString() << Heading(QStringLiteral("VARIANT VARIABLES:")) << QString();
    // Joined as a script joins text: Empty and Null give nothing.
    for (const auto& variable : variables.VariablesVariant)
        lines << vbs::Concatenate(vbs::Variant(variable->Name() + QStringLiteral(" = ")), variable->Value())
                     .AsString();
    return lines;
}

QStringList VariablesStatusPages(const QStringList& lines) {
    QStringList pages;
    QString text;
    const qsizetype last = lines.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        text += lines[i] + kLineEnd;
        if ((i + 1) % kLinesPerBox == 0 && i != last) {
            pages << text;
            text = QString(52, u' ') + kLineEnd;
        }
    }
    // The last box gets one extra line end. With no lines at all, the result is still one box
    // holding only that line end.
    pages << text + kLineEnd;
    return pages;
}

void mnuViewVariables_Click(const ProjectVariables& variables) {
    QString description;
    try {
        // Every page is built before the first box shows, so an error from building them shows no
        // listing box, only the warning.
        for (const QString& page : VariablesStatusPages(VariablesStatusLines(variables)))
            ShowMessage(MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Variables Status"), page);
        return;
    } catch (const vbs::ScriptError& error) {
        description = error.description();
    } catch (const RuntimeError& error) {
        description = error.description();
    }
    ShowMessage(MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Error"),
                QStringLiteral("Error displaying variables status. ") + description);
}

} // namespace storyloom
