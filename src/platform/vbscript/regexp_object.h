#pragma once

#include "platform/vbscript/native_object.h"

#include <QRegularExpression>

namespace storyloom::vbs {

// The RegExp class ("New RegExp", CreateObject("VBScript.RegExp")):
// Pattern, IgnoreCase, Global, Multiline; Test, Execute (a Matches
// collection of Match objects with SubMatches) and Replace ($1 ... $99,
// $&, $`, $', $$ in the replacement). A pattern that does not compile
// fails when it is used, with 5017 "Syntax error in regular expression".
class RegExpObject : public NativeObject<RegExpObject> {
public:
    static const MemberTable& Members();

    bool Test(const QString& text);
    Variant Execute(const QString& text);
    QString Replace(const QString& text, const QString& replacement);

private:
    const QRegularExpression& Compiled();
    // The matches Execute and Replace work on: all of them when Global,
    // else the first.
    std::vector<QRegularExpressionMatch> Matches(const QString& text);

    QString pattern_;
    bool ignoreCase_ = false;
    bool global_ = false;
    bool multiline_ = false;
    QRegularExpression compiled_;
    bool compiledIsCurrent_ = false;
};

} // namespace storyloom::vbs
