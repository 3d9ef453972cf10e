/*
 * Implements the script-visible Err object as a member table over five public fields. Set copies a
 * caught ScriptError into the fields and Clear empties them. Raise builds a new ScriptError from
 * its arguments and the current fields and throws it, so the error travels the same way a built-in
 * error does.
 */
#include "platform/vbscript/err_object.h"

#include "platform/vbscript/conversions.h"

namespace storyloom::vbs {

const MemberTable& ErrObject::Members() {
    static const MemberTable table = [] {
        MemberTable t(QStringLiteral("ErrObject"));
        t.Property(
            QStringLiteral("Number"), [](Object& self, Args) { return Variant::Long(Of(self).number); },
            [](Object& self, Args, const Variant& v) { Of(self).number = ToLong(v); });
        t.Property(
            QStringLiteral("Description"), [](Object& self, Args) { return Variant(Of(self).description); },
            [](Object& self, Args, const Variant& v) { Of(self).description = ToString(v); });
        t.Property(
            QStringLiteral("Source"), [](Object& self, Args) { return Variant(Of(self).source); },
            [](Object& self, Args, const Variant& v) { Of(self).source = ToString(v); });
        t.Property(
            QStringLiteral("HelpFile"), [](Object& self, Args) { return Variant(Of(self).helpFile); },
            [](Object& self, Args, const Variant& v) { Of(self).helpFile = ToString(v); });
        t.Property(
            QStringLiteral("HelpContext"), [](Object& self, Args) { return Variant::Long(Of(self).helpContext); },
            [](Object& self, Args, const Variant& v) { Of(self).helpContext = ToLong(v); });
        // Raise never returns, so this lambda never reaches the end of its body.
        t.Method(QStringLiteral("Raise"), 1, 5, [](Object& self, Args args) -> Variant { Of(self).Raise(args); });
        t.Method(QStringLiteral("Clear"), 0, 0, [](Object& self, Args) {
            Of(self).Clear();
            return Variant();
        });
        // With Number as the default member, Err alone reads the number, as in If Err Then.
        t.Default(QStringLiteral("Number"));
        return t;
    }();
    return table;
}

void ErrObject::Set(const ScriptError& e) {
    number = e.number();
    description = e.description();
    source = e.source();
    helpFile = e.helpFile();
    helpContext = e.helpContext();
}

void ErrObject::Clear() {
    number = 0;
    description.clear();
    source.clear();
    helpFile.clear();
    helpContext = 0;
}

// Err.Raise number, [source], [description], [helpfile], [helpcontext]:
// parts left out keep what Err holds when it already holds this number,
// and otherwise take the standard ones.
void ErrObject::Raise(Args args) {
    const int32_t n = ToLong(args[0]);
    if (n == 0) ThrowError(ScriptError::InvalidProcedureCall);
    // The kept parts depend on the number: after an error 11 with a custom description, Raise 11
    // keeps that description, while Raise 13 takes the standard one.
    const bool same = n == number;
    QString src = args.IsMissing(1) ? (same && !source.isEmpty() ? source : ScriptError::StandardSource(n))
                                    : ToString(args[1]);
    QString text;
    if (!args.IsMissing(2)) {
        text = ToString(args[2]);
    } else if (same && !description.isEmpty()) {
        text = description;
    } else {
        text = ScriptError::StandardDescription(n);
        // A number with no standard description and zero high 16 bits, such as 1000, gets "Unknown
        // runtime error". A number such as &H80040000 keeps an empty description.
        if (text.isEmpty() && (n & 0xFFFF0000) == 0) text = QStringLiteral("Unknown runtime error");
    }
    ScriptError e(n, text, src);
    // The help file and help context are never taken from Err: left out, they are empty and 0.
    e.SetHelp(args.IsMissing(3) ? QString() : ToString(args[3]), args.IsMissing(4) ? 0 : ToLong(args[4]));
    throw e;
}

} // namespace storyloom::vbs
