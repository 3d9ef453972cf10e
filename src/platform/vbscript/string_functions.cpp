// The string functions: lengths, pieces, searching, replacing, character
// codes, letter case, trimming and URL-style escapes.

#include "platform/vbscript/ansi_code_page.h"
#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/context.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/operators.h"
#include "platform/vbscript/script_error.h"

#include <QByteArray>
#include <algorithm>

namespace storyloom::vbs {

namespace {

// Maps the vbTextCompare choice onto Qt's case flag: a text compare ignores letter case, and a
// binary compare does not.
Qt::CaseSensitivity Sensitivity(bool textCompare) {
    return textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

[[noreturn]] void ThrowInvalidNull() {
    ThrowError(ScriptError::InvalidUseOfNull);
}

// The text of an argument that may not be Null (Invalid use of Null).
QString RequiredText(const Variant& v) {
    // TextOrNull gives no value for Null, and here that becomes error 94 rather than a Null
    // result.
    auto text = TextOrNull(v);
    if (!text) ThrowInvalidNull();
    return *text;
}

// The UTF-16 code units of a string as the bytes the B functions count.
QByteArray BytesOf(const QString& s) {
    // Each UTF-16 unit gives two bytes in the host's memory order, so "AB" gives 4 bytes and the B
    // functions count and cut in these bytes.
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// Bytes back to a string; an odd last byte becomes a unit of its own.
QString StringOfBytes(QByteArray bytes) {
    // An odd byte count is padded with one zero byte. For example, 3 bytes become 4 and decode to
    // 2 units, the second holding the leftover byte.
    if (bytes.size() % 2) bytes.append('\0');
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

Variant Len(Context&, Args args) {
    // Counts UTF-16 units, so a character outside the Basic Multilingual Plane counts as 2; a Null
    // argument returns Null.
    const auto text = TextOrNull(args[0]);
    return text ? Variant::Long(static_cast<int32_t>(text->size())) : Variant::Null();
}

Variant LenB(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    return text ? Variant::Long(static_cast<int32_t>(text->size() * 2)) : Variant::Null();
}

Variant Left(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    // The length is converted before the Null check, so a bad length still raises an error when
    // the text is Null.
    const int32_t length = CountArgument(args[1], 0);
    return text ? Variant(text->left(length)) : Variant::Null();
}

Variant Right(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    const int32_t length = CountArgument(args[1], 0);
    return text ? Variant(text->right(length)) : Variant::Null();
}

Variant Mid(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    const int32_t start = CountArgument(args[1], 1);
    // A missing length becomes -1, which QString::mid takes as "to the end". Start is 1-based:
    // Mid("Hello", 2, 3) calls mid(1, 3) and gives "ell".
    const int32_t length = args.IsMissing(2) ? -1 : CountArgument(args[2], 0);
    if (!text) return Variant::Null();
    return Variant(text->mid(start - 1, length));
}

Variant LeftB(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    const int32_t length = CountArgument(args[1], 0);
    // An odd byte count cuts a unit in half. LeftB("AB", 3) keeps 3 of 4 bytes, and the last byte
    // becomes a character of its own.
    return text ? Variant(StringOfBytes(BytesOf(*text).left(length))) : Variant::Null();
}

Variant RightB(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    const int32_t length = CountArgument(args[1], 0);
    return text ? Variant(StringOfBytes(BytesOf(*text).right(length))) : Variant::Null();
}

Variant MidB(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    const int32_t start = CountArgument(args[1], 1);
    const int32_t length = args.IsMissing(2) ? -1 : CountArgument(args[2], 0);
    // Same 1-based start and missing-length rule as Mid, applied to the byte array.
    return text ? Variant(StringOfBytes(BytesOf(*text).mid(start - 1, length))) : Variant::Null();
}

// The arguments of InStr and InStrB: "[start,] string1, string2[, compare]".
struct SearchArguments {
    // 1-based position where the search begins.
    int32_t start = 1;
    std::optional<QString> haystack;
    std::optional<QString> needle;
    bool textCompare = false;
};

SearchArguments ReadSearchArguments(Args args) {
    SearchArguments s;
    int first = 0;
    // Three or more arguments are always read as start, string1, string2. A Null start is an
    // error, while a Null string gives Null later.
    if (args.size() >= 3) {
        if (IsNullValue(args[0])) ThrowInvalidNull();
        s.start = CountArgument(args[0], 1);
        first = 1;
    }
    // The compare argument sits two places after the first string, so its index is 2 or 3
    // depending on whether a start was given.
    s.textCompare = IsTextCompare(args, first + 2);
    s.haystack = TextOrNull(args[first]);
    s.needle = TextOrNull(args[first + 1]);
    return s;
}

// Where `needle` starts in `haystack` at or after 1-based `start`, 0 when
// it does not; an empty needle is found at `start` itself. `indexOf` is the
// search of the text type (characters or bytes).
template <class Text, class IndexOf>
int32_t FindFrom(const Text& haystack, const Text& needle, int32_t start, IndexOf indexOf) {
    // An empty haystack gives 0 even for an empty needle. Start may pass the end by one only for
    // an empty needle: with "abc", needle "" and start 4 gives 4, and start 5 gives 0.
    if (haystack.isEmpty()) return 0;
    if (start > haystack.size() + (needle.isEmpty() ? 1 : 0)) return 0;
    if (needle.isEmpty()) return start;
    // Converts between 1-based and 0-based. With "abcabc", "c" and start 4, indexOf from 3 returns
    // 5, giving 6. A miss returns -1, giving 0.
    return static_cast<int32_t>(indexOf(haystack, needle, start - 1) + 1);
}

Variant InStr(Context&, Args args) {
    const SearchArguments s = ReadSearchArguments(args);
    if (!s.haystack || !s.needle) return Variant::Null();
    const Qt::CaseSensitivity cs = Sensitivity(s.textCompare);
    return Variant::Long(FindFrom(*s.haystack, *s.needle, s.start, [cs](const QString& h, const QString& n, qsizetype from) {
        return h.indexOf(n, from, cs);
    }));
}

Variant InStrB(Context&, Args args) {
    const SearchArguments s = ReadSearchArguments(args);
    if (!s.haystack || !s.needle) return Variant::Null();
    // A text compare lowercases both sides before taking bytes, and the result is a 1-based byte
    // position: "AB" and "B" give byte index 2, so 3.
    const auto bytes = [&](const QString& text) { return BytesOf(s.textCompare ? text.toLower() : text); };
    return Variant::Long(FindFrom(bytes(*s.haystack), bytes(*s.needle), s.start,
                                  [](const QByteArray& h, const QByteArray& n, qsizetype from) { return h.indexOf(n, from); }));
}

Variant InStrRev(Context&, Args args) {
    const auto haystack = TextOrNull(args[0]);
    const auto needle = TextOrNull(args[1]);
    // A missing start is -1, meaning the end of the string. 0 or anything below -1 is rejected
    // even when a string is Null.
    int32_t start = LongOr(args, 2, -1);
    if (start == 0 || start < -1) ThrowInvalidArgument();
    const bool textCompare = IsTextCompare(args, 3);
    if (!haystack || !needle) return Variant::Null();
    if (start == -1) start = static_cast<int32_t>(haystack->size());
    // An empty needle returns the start itself, even a start past the end.
    if (needle->isEmpty()) return Variant::Long(start);
    if (start > haystack->size()) return Variant::Long(0);
    // last is the latest index where the whole needle still fits. With "abcabc", "bc" and start 6,
    // last is 4, lastIndexOf finds 4, and the result is 5.
    const qsizetype last = start - needle->size();
    if (last < 0) return Variant::Long(0);
    return Variant::Long(static_cast<int32_t>(haystack->lastIndexOf(*needle, last, Sensitivity(textCompare)) + 1));
}

Variant StrComp(Context&, Args args) {
    const auto a = TextOrNull(args[0]);
    const auto b = TextOrNull(args[1]);
    const bool textCompare = IsTextCompare(args, 2);
    if (!a || !b) return Variant::Null();
    return Variant::Integer(static_cast<int16_t>(CompareStrings(*a, *b, textCompare)));
}

// Replace returns the expression from `start` on, with at most `count`
// (-1: all) occurrences of `find` replaced.
Variant Replace(Context&, Args args) {
    // Null in any of the first three arguments is an error, not a Null result.
    const QString expression = RequiredText(args[0]);
    const QString find = RequiredText(args[1]);
    const QString replacement = RequiredText(args[2]);
    const int32_t start = args.IsMissing(3) ? 1 : CountArgument(args[3], 1);
    const int32_t count = args.IsMissing(4) ? -1 : CountArgument(args[4], -1);
    const Qt::CaseSensitivity cs = Sensitivity(IsTextCompare(args, 5));
    // The result only begins at start, so characters before it are dropped: Replace("aXbXc", "X",
    // "-", 3) works on "bXc" and gives "b-c".
    if (start > expression.size()) return Variant(QString());
    const QString tail = expression.mid(start - 1);
    if (find.isEmpty() || count == 0) return Variant(tail);
    QString out;
    qsizetype from = 0;
    int done = 0;
    // Each search resumes after the text just replaced and never rescans the replacement, so
    // Replace("aaa", "aa", "b") gives "ba". A count of -1 means no limit.
    for (qsizetype at; (count < 0 || done < count) && (at = tail.indexOf(find, from, cs)) >= 0; ++done) {
        out += QStringView(tail).mid(from, at - from);
        out += replacement;
        from = at + find.size();
    }
    out += QStringView(tail).mid(from);
    return Variant(out);
}

Variant LCase(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    return text ? Variant(text->toLower()) : Variant::Null();
}

Variant UCase(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    return text ? Variant(text->toUpper()) : Variant::Null();
}

// Trimming removes blanks only; tabs and line ends stay.
qsizetype LeadingBlanks(const QString& s) {
    // Counts leading U+0020 characters only.
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    return i;
}

qsizetype TrailingBlanks(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[s.size() - 1 - i] == QLatin1Char(' ')) ++i;
    return i;
}

Variant LTrim(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    return text ? Variant(text->mid(LeadingBlanks(*text))) : Variant::Null();
}

Variant RTrim(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    return text ? Variant(text->left(text->size() - TrailingBlanks(*text))) : Variant::Null();
}

Variant Trim(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    if (!text) return Variant::Null();
    const qsizetype lead = LeadingBlanks(*text);
    // An all-blank string is handled here because TrailingBlanks would count the same blanks
    // again, making lead plus trail larger than the size.
    if (lead == text->size()) return Variant(QString());
    return Variant(text->mid(lead, text->size() - lead - TrailingBlanks(*text)));
}

Variant Space(Context&, Args args) {
    return Variant(QString(CountArgument(args[0], 0), QLatin1Char(' ')));
}

Variant StrReverse(Context&, Args args) {
    QString text = RequiredText(args[0]);
    std::reverse(text.begin(), text.end());
    return Variant(text);
}

// The character of an ANSI code (0 to 255) in the engine's code page.
QString AnsiCharacter(Context& context, int32_t code) {
    // Codes below 128 become the character directly; codes 128 to 255 are decoded through the
    // context's ANSI code page.
    if (code < 128) return QString(QChar(code));
    return FromAnsi(context, QByteArray(1, static_cast<char>(code)));
}

Variant String(Context& context, Args args) {
    // The count is converted before the character, so a bad count is reported even when the
    // character argument is Null.
    const int32_t count = CountArgument(args[0], 0);
    const auto character = [&]() -> std::optional<QString> {
        Variant holder;
        const Variant& v = ValueOf(args[1], holder);
        if (v.IsNull()) return std::nullopt;
        if (v.IsString()) {
            if (v.AsString().isEmpty()) ThrowInvalidArgument();
            return v.AsString().left(1);
        }
        // Numbers are reduced into 0 to 255, negatives included: -1 gives ((-1 % 256) + 256) % 256
        // = 255, and 321 gives 65, which is "A".
        return AnsiCharacter(context, ((ToLong(v) % 256) + 256) % 256);
    }();
    if (!character) return Variant::Null();
    return Variant(character->repeated(count));
}

QString FirstCharacterOf(const Variant& v) {
    // Null raises error 94 and an empty string raises invalid argument; otherwise only the first
    // UTF-16 unit is kept.
    const QString text = RequiredText(v);
    if (text.isEmpty()) ThrowInvalidArgument();
    return text.left(1);
}

Variant Asc(Context& context, Args args) {
    const QByteArray bytes = ToAnsi(context, FirstCharacterOf(args[0]));
    const auto byte = [&](int i) { return static_cast<uint8_t>(bytes[i]); };
    // A two-byte code-page encoding packs the first byte high, then casts to 16 bits, so codes of
    // 0x8000 and above come back negative.
    if (bytes.size() >= 2) return Variant::Integer(static_cast<int16_t>(byte(0) << 8 | byte(1)));
    // When the conversion yields no bytes, the result is 63, the code of "?".
    return Variant::Integer(bytes.isEmpty() ? 63 : byte(0));
}

Variant AscW(Context&, Args args) {
    // The unit is cast to a signed 16-bit value, so U+FFFF comes back as -1.
    return Variant::Integer(static_cast<int16_t>(FirstCharacterOf(args[0])[0].unicode()));
}

Variant AscB(Context&, Args args) {
    // Keeps only the low 8 bits of the first unit: U+0141 gives 0x41, which is 65.
    return Variant::Integer(static_cast<int16_t>(FirstCharacterOf(args[0])[0].unicode() & 0xFF));
}

int32_t CharacterCode(const Variant& v, int32_t low, int32_t high) {
    // Both bounds are inclusive; a code outside them raises invalid argument.
    const int32_t code = ToLong(v);
    if (code < low || code > high) ThrowInvalidArgument();
    return code;
}

Variant Chr(Context& context, Args args) {
    return Variant(AnsiCharacter(context, CharacterCode(args[0], 0, 255)));
}

Variant ChrW(Context&, Args args) {
    // Accepts the signed and unsigned 16-bit ranges and folds them with the mask: -1 gives U+FFFF,
    // and -32768 gives U+8000.
    return Variant(QString(QChar(static_cast<char16_t>(CharacterCode(args[0], -32768, 65535) & 0xFFFF))));
}

// A one-byte string cannot be held in UTF-16: the byte becomes a character
// of its own.
Variant ChrB(Context&, Args args) {
    return Variant(QString(QChar(static_cast<char16_t>(CharacterCode(args[0], 0, 255)))));
}

bool KeptByEscape(QChar c) {
    // Letters, digits and the seven characters "@*_+-./" pass through Escape unchanged.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral("@*_+-./").contains(c);
}

QString HexDigits(unsigned value, int width) {
    // Uppercase and zero-padded on the left, so HexDigits(10, 2) gives "0A".
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

Variant Escape(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    if (!text) return Variant::Null();
    QString out;
    for (const QChar c : *text) {
        // Units below 256 become %XX and others become %uXXXX, so a space gives "%20" and U+20AC
        // gives "%u20AC".
        if (KeptByEscape(c)) out += c;
        else if (c.unicode() < 256) out += QLatin1Char('%') + HexDigits(c.unicode(), 2);
        else out += QLatin1String("%u") + HexDigits(c.unicode(), 4);
    }
    return Variant(out);
}

// The value of `digits` hexadecimal digits at `at`, or -1.
int HexAt(const QString& text, qsizetype at, int digits) {
    // Fails with -1 when the text ends too soon or any of the characters is not a hex digit.
    if (at + digits > text.size()) return -1;
    const QStringView part = QStringView(text).mid(at, digits);
    if (!std::all_of(part.begin(), part.end(), IsHexDigit)) return -1;
    return part.toInt(nullptr, 16);
}

Variant Unescape(Context&, Args args) {
    const auto text = TextOrNull(args[0]);
    if (!text) return Variant::Null();
    QString out;
    for (qsizetype i = 0; i < text->size(); ++i) {
        const QChar c = (*text)[i];
        if (c == QLatin1Char('%')) {
            // "%u" needs four hex digits after it and a plain "%" needs two. A malformed sequence
            // copies the "%" and lets the following characters be copied one by one.
            const bool wide = i + 1 < text->size() && (*text)[i + 1] == QLatin1Char('u');
            const int value = wide ? HexAt(*text, i + 2, 4) : HexAt(*text, i + 1, 2);
            if (value >= 0) {
                out += QChar(static_cast<char16_t>(value));
                // Together with the loop's ++i, this skips the whole sequence: 6 characters for
                // "%uXXXX" and 3 for "%XX".
                i += wide ? 5 : 2;
                continue;
            }
        }
        out += c;
    }
    return Variant(out);
}

} // namespace

// Each entry gives the name and the lowest and highest argument counts the call accepts, such as 2
// to 3 for Mid and 3 to 6 for Replace.
void AddStringFunctions(BuiltinTable& table) {
    table.AddFunction(QStringLiteral("Len"), 1, 1, Len);
    table.AddFunction(QStringLiteral("LenB"), 1, 1, LenB);
    table.AddFunction(QStringLiteral("Left"), 2, 2, Left);
    table.AddFunction(QStringLiteral("LeftB"), 2, 2, LeftB);
    table.AddFunction(QStringLiteral("Right"), 2, 2, Right);
    table.AddFunction(QStringLiteral("RightB"), 2, 2, RightB);
    table.AddFunction(QStringLiteral("Mid"), 2, 3, Mid);
    table.AddFunction(QStringLiteral("MidB"), 2, 3, MidB);
    table.AddFunction(QStringLiteral("InStr"), 2, 4, InStr);
    table.AddFunction(QStringLiteral("InStrB"), 2, 4, InStrB);
    table.AddFunction(QStringLiteral("InStrRev"), 2, 4, InStrRev);
    table.AddFunction(QStringLiteral("StrComp"), 2, 3, StrComp);
    table.AddFunction(QStringLiteral("Replace"), 3, 6, Replace);
    table.AddFunction(QStringLiteral("LCase"), 1, 1, LCase);
    table.AddFunction(QStringLiteral("UCase"), 1, 1, UCase);
    table.AddFunction(QStringLiteral("LTrim"), 1, 1, LTrim);
    table.AddFunction(QStringLiteral("RTrim"), 1, 1, RTrim);
    table.AddFunction(QStringLiteral("Trim"), 1, 1, Trim);
    table.AddFunction(QStringLiteral("Space"), 1, 1, Space);
    table.AddFunction(QStringLiteral("String"), 2, 2, String);
    table.AddFunction(QStringLiteral("StrReverse"), 1, 1, StrReverse);
    table.AddFunction(QStringLiteral("Asc"), 1, 1, Asc);
    table.AddFunction(QStringLiteral("AscB"), 1, 1, AscB);
    table.AddFunction(QStringLiteral("AscW"), 1, 1, AscW);
    table.AddFunction(QStringLiteral("Chr"), 1, 1, Chr);
    table.AddFunction(QStringLiteral("ChrB"), 1, 1, ChrB);
    table.AddFunction(QStringLiteral("ChrW"), 1, 1, ChrW);
    table.AddFunction(QStringLiteral("Escape"), 1, 1, Escape);
    table.AddFunction(QStringLiteral("Unescape"), 1, 1, Unescape);
}

} // namespace storyloom::vbs
