// The vb... constants: characters, message-box buttons and answers,
// compare modes, subtypes, days, date formats, tristates and colours.

#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/script_error.h"

namespace storyloom::vbs {

namespace {

// One name with its value; the table it sits in decides whether it becomes an Integer or a Long.
struct IntegerConstant {
    const char* name;
    int32_t value;
};

// Integers where the value fits one, Longs beyond.
constexpr IntegerConstant kIntegerConstants[] = {
    // Message-box buttons, icons, default buttons and options.
    {"vbOKOnly", 0}, {"vbOKCancel", 1}, {"vbAbortRetryIgnore", 2}, {"vbYesNoCancel", 3}, {"vbYesNo", 4},
    {"vbRetryCancel", 5}, {"vbCritical", 16}, {"vbQuestion", 32}, {"vbExclamation", 48}, {"vbInformation", 64},
    {"vbDefaultButton1", 0}, {"vbDefaultButton2", 256}, {"vbDefaultButton3", 512}, {"vbDefaultButton4", 768},
    {"vbApplicationModal", 0}, {"vbSystemModal", 4096}, {"vbMsgBoxHelpButton", 16384},
    {"vbMsgBoxSetForeground", 65536}, {"vbMsgBoxRight", 524288}, {"vbMsgBoxRtlReading", 1048576},
    // Message-box answers.
    {"vbOK", 1}, {"vbCancel", 2}, {"vbAbort", 3}, {"vbRetry", 4}, {"vbIgnore", 5}, {"vbYes", 6}, {"vbNo", 7},
    // Compare modes.
    {"vbBinaryCompare", 0}, {"vbTextCompare", 1}, {"vbDatabaseCompare", 2},
    // Subtypes (VarType).
    {"vbEmpty", 0}, {"vbNull", 1}, {"vbInteger", 2}, {"vbLong", 3}, {"vbSingle", 4}, {"vbDouble", 5},
    {"vbCurrency", 6}, {"vbDate", 7}, {"vbString", 8}, {"vbObject", 9}, {"vbError", 10}, {"vbBoolean", 11},
    {"vbVariant", 12}, {"vbDataObject", 13}, {"vbDecimal", 14}, {"vbByte", 17}, {"vbArray", 8192},
    // Days of the week and the first week of the year.
    {"vbUseSystemDayOfWeek", 0}, {"vbSunday", 1}, {"vbMonday", 2}, {"vbTuesday", 3}, {"vbWednesday", 4},
    {"vbThursday", 5}, {"vbFriday", 6}, {"vbSaturday", 7}, {"vbUseSystem", 0}, {"vbFirstJan1", 1},
    {"vbFirstFourDays", 2}, {"vbFirstFullWeek", 3},
    // FormatDateTime formats.
    {"vbGeneralDate", 0}, {"vbLongDate", 1}, {"vbShortDate", 2}, {"vbLongTime", 3}, {"vbShortTime", 4},
    // Tristates.
    {"vbTrue", -1}, {"vbFalse", 0}, {"vbUseDefault", -2},
};

// Colours are Longs.
constexpr IntegerConstant kColorConstants[] = {
    {"vbBlack", 0x000000}, {"vbRed", 0x0000FF},     {"vbGreen", 0x00FF00}, {"vbYellow", 0x00FFFF},
    {"vbBlue", 0xFF0000},  {"vbMagenta", 0xFF00FF}, {"vbCyan", 0xFFFF00},  {"vbWhite", 0xFFFFFF},
};

} // namespace

// Adds every vb... constant to the table, where names are matched ignoring case, so "VBCRLF" finds
// vbCrLf as well.
void AddConstants(BuiltinTable& table) {
    for (const IntegerConstant& c : kIntegerConstants) {
        // Values inside the 16-bit range become Integers and the rest become Longs: vbSystemModal
        // (4096) and vbTrue (-1) are Integers, and vbMsgBoxSetForeground (65536) is a Long.
        const bool fits = c.value >= -32768 && c.value <= 32767;
        table.AddConstant(QString::fromLatin1(c.name),
                          fits ? Variant::Integer(static_cast<int16_t>(c.value)) : Variant::Long(c.value));
    }
    // Colours are always Longs, even vbBlack with the value 0, so their subtype does not depend on
    // their size.
    for (const IntegerConstant& c : kColorConstants)
        table.AddConstant(QString::fromLatin1(c.name), Variant::Long(c.value));
    table.AddConstant(QStringLiteral("vbCr"), Variant(QStringLiteral("\r")));
    table.AddConstant(QStringLiteral("vbLf"), Variant(QStringLiteral("\n")));
    table.AddConstant(QStringLiteral("vbCrLf"), Variant(QStringLiteral("\r\n")));
    // vbNewLine is the same two characters as vbCrLf.
    table.AddConstant(QStringLiteral("vbNewLine"), Variant(QStringLiteral("\r\n")));
    table.AddConstant(QStringLiteral("vbTab"), Variant(QStringLiteral("\t")));
    table.AddConstant(QStringLiteral("vbFormFeed"), Variant(QStringLiteral("\f")));
    table.AddConstant(QStringLiteral("vbVerticalTab"), Variant(QStringLiteral("\v")));
    // A string one character long, holding the character with code 0, unlike vbNullString.
    table.AddConstant(QStringLiteral("vbNullChar"), Variant(QString(QChar(0))));
    // A null QString, which is also empty.
    table.AddConstant(QStringLiteral("vbNullString"), Variant(QString()));
    // Added as a Long, whatever the value of kObjectErrorBase.
    table.AddConstant(QStringLiteral("vbObjectError"), Variant::Long(ScriptError::kObjectErrorBase));
}

} // namespace storyloom::vbs
