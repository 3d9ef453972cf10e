// GetLocale and SetLocale, the locale scripts start in, and the functions
// that name the engine and its version.

#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/engine_version.h"
#include "platform/vbscript/locale_info.h"
#include "platform/vbscript/script_locale.h"

#include <QHash>

namespace storyloom::vbs {

namespace {

// The locale that SetLocale with no argument or 0 returns to, kept per thread; it starts at 1033,
// the lcid ForLcid maps to English, and only SetDefaultLocale changes it.
int& DefaultLocaleId() {
    thread_local int lcid = 1033;
    return lcid;
}

// Locales may be named as well as numbered ("ru-ru").
int LocaleIdFromName(const QString& name) {
    static const QHash<QString, int> ids = {
        {QStringLiteral("en-us"), 1033}, {QStringLiteral("en"), 1033}, {QStringLiteral("english"), 1033},
        {QStringLiteral("ru-ru"), 1049}, {QStringLiteral("ru"), 1049}, {QStringLiteral("russian"), 1049},
    };
    // Names are matched after trimming and lowering case, so " Ru-RU " finds 1049; an unknown name
    // gives -1, which ForLcid rejects, so SetLocale throws an invalid argument.
    return ids.value(name.trimmed().toLower(), -1);
}

Variant GetLocale(Context&, Args) {
    return Variant::Long(LocaleInfo::Current().lcid);
}

// Makes another locale current and returns the one before; 0 returns to
// the default locale.
Variant SetLocale(Context&, Args args) {
    const int previous = LocaleInfo::Current().lcid;
    // With no argument the default locale becomes current.
    int lcid = DefaultLocale();
    if (!args.IsMissing(0)) {
        Variant holder;
        const Variant& v = ValueOf(args[0], holder);
        // Text that reads as a number ("1049") goes through ToLong like a number; any other text
        // is looked up as a name.
        lcid = v.IsString() && !IsNumericText(v.AsString()) ? LocaleIdFromName(v.AsString()) : ToLong(v);
        if (lcid == 0) lcid = DefaultLocale();
    }
    const LocaleInfo* locale = LocaleInfo::ForLcid(lcid);
    // Throws before anything is changed, so a failed SetLocale leaves the current locale as it
    // was.
    if (!locale) ThrowInvalidArgument();
    LocaleInfo::SetCurrent(*locale);
    // Returns the lcid current before the call, so a script can pass it to a second SetLocale to
    // restore it.
    return Variant::Long(previous);
}

Variant ScriptEngine(Context&, Args) { return Variant(QString::fromLatin1(kScriptEngineName)); }
Variant ScriptEngineMajorVersion(Context&, Args) { return Variant::Long(kScriptEngineMajorVersion); }
Variant ScriptEngineMinorVersion(Context&, Args) { return Variant::Long(kScriptEngineMinorVersion); }
Variant ScriptEngineBuildVersion(Context&, Args) { return Variant::Long(kScriptEngineBuildVersion); }

} // namespace

// Changes both the default and the current locale on this thread; an lcid that ForLcid does not
// know leaves both untouched and returns false.
bool SetDefaultLocale(int lcid) {
    const LocaleInfo* locale = LocaleInfo::ForLcid(lcid);
    if (!locale) return false;
    DefaultLocaleId() = lcid;
    LocaleInfo::SetCurrent(*locale);
    return true;
}

int DefaultLocale() {
    return DefaultLocaleId();
}

// GetLocale and the engine names take no arguments; SetLocale takes zero or one.
void AddLocaleFunctions(BuiltinTable& table) {
    table.AddFunction(QStringLiteral("GetLocale"), 0, 0, GetLocale);
    table.AddFunction(QStringLiteral("SetLocale"), 0, 1, SetLocale);
    table.AddFunction(QStringLiteral("ScriptEngine"), 0, 0, ScriptEngine);
    table.AddFunction(QStringLiteral("ScriptEngineMajorVersion"), 0, 0, ScriptEngineMajorVersion);
    table.AddFunction(QStringLiteral("ScriptEngineMinorVersion"), 0, 0, ScriptEngineMinorVersion);
    table.AddFunction(QStringLiteral("ScriptEngineBuildVersion"), 0, 0, ScriptEngineBuildVersion);
}

} // namespace storyloom::vbs
