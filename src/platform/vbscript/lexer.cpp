/*
 * Turns script text into a flat vector of tokens that always ends with an End token, or throws a
 * ScriptError carrying the line and column where the failing token starts. The Lexer walks the
 * string once with a single position, keeping the current line number and the offset where that
 * line begins so each token gets a 1-based column. Each token records whether blanks came before
 * it. That flag decides two ambiguous cases: whether Rem after a dot is a member name, and whether
 * a dot before digits starts a number. Line breaks and colons become their own tokens. Comments
 * and continued lines produce no tokens at all.
 */
#include "platform/vbscript/lexer.h"

#include "platform/vbscript/date_time.h"
#include "platform/vbscript/locale_info.h"
#include "platform/vbscript/script_error.h"

#include <QHash>
#include <cmath>

namespace storyloom::vbs {

namespace {

// Names longer than this fail with IdentifierTooLong, whether written bare or in brackets.
constexpr int kMaxIdentifierLength = 255;

// Built once on first use. Its keys are lowercase, which is why KeywordOf lowers the name before
// looking it up.
const QHash<QString, Keyword>& Keywords() {
    static const QHash<QString, Keyword> table = [] {
        QHash<QString, Keyword> t;
        const std::pair<const char*, Keyword> words[] = {
            {"and", Keyword::And}, {"byref", Keyword::ByRef}, {"byval", Keyword::ByVal},
            {"call", Keyword::Call}, {"case", Keyword::Case}, {"class", Keyword::Class},
            {"const", Keyword::Const}, {"default", Keyword::Default}, {"dim", Keyword::Dim},
            {"do", Keyword::Do}, {"each", Keyword::Each}, {"else", Keyword::Else},
            {"elseif", Keyword::ElseIf}, {"empty", Keyword::Empty}, {"end", Keyword::End},
            {"eqv", Keyword::Eqv}, {"erase", Keyword::Erase}, {"error", Keyword::Error},
            {"exit", Keyword::Exit}, {"explicit", Keyword::Explicit}, {"false", Keyword::False},
            {"for", Keyword::For}, {"function", Keyword::Function}, {"get", Keyword::Get},
            {"goto", Keyword::GoTo}, {"if", Keyword::If}, {"imp", Keyword::Imp}, {"in", Keyword::In},
            {"is", Keyword::Is}, {"let", Keyword::Let}, {"loop", Keyword::Loop}, {"me", Keyword::Me},
            {"mod", Keyword::Mod}, {"new", Keyword::New}, {"next", Keyword::Next}, {"not", Keyword::Not},
            {"nothing", Keyword::Nothing}, {"null", Keyword::Null}, {"on", Keyword::On},
            {"option", Keyword::Option}, {"or", Keyword::Or}, {"preserve", Keyword::Preserve},
            {"private", Keyword::Private}, {"property", Keyword::Property}, {"public", Keyword::Public},
            {"redim", Keyword::ReDim}, {"resume", Keyword::Resume}, {"select", Keyword::Select},
            {"set", Keyword::Set}, {"step", Keyword::Step}, {"stop", Keyword::Stop}, {"sub", Keyword::Sub},
            {"then", Keyword::Then}, {"to", Keyword::To}, {"true", Keyword::True},
            {"until", Keyword::Until}, {"wend", Keyword::Wend}, {"while", Keyword::While},
            {"with", Keyword::With}, {"xor", Keyword::Xor},
        };
        for (const auto& [word, keyword] : words) t.insert(QString::fromLatin1(word), keyword);
        return t;
    }();
    return table;
}

// ASCII letters, plus any character from U+00C0 up that Qt classifies as a letter. Digits and the
// underscore may continue a name but never start one.
bool IsLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c.unicode() >= 0xC0 && c.isLetter());
}
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsNameChar(QChar c) { return IsLetter(c) || IsDigit(c) || c == QLatin1Char('_'); }
// Blanks, including the no-break space and a byte-order mark left in the text.
bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.unicode() == 0xA0 || c.unicode() == 0x0B ||
           c.unicode() == 0x0C || c.unicode() == 0xFEFF;
}

// Holds only a reference to the code, so the string must outlive Run.
class Lexer {
public:
    explicit Lexer(const QString& code) : s_(code) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        // Starts true so the first token of the text counts as preceded by a blank.
        bool space = true;
        while (true) {
            // Blanks and line continuations.
            while (pos_ < s_.size()) {
                const QChar c = s_[pos_];
                if (IsBlank(c)) {
                    ++pos_;
                    space = true;
                } else if (c == QLatin1Char('_') && IsContinuation()) {
                    SkipContinuation();
                    space = true;
                } else {
                    break;
                }
            }
            Token t;
            t.line = line_;
            // Columns are 1-based and counted from lineStart_, which NewLine moves past each line
            // break.
            t.column = pos_ - lineStart_ + 1;
            t.spaceBefore = space;
            space = false;
            if (pos_ >= s_.size()) {
                t.kind = TokenKind::End;
                tokens.push_back(std::move(t));
                return tokens;
            }
            const QChar c = s_[pos_];
            if (c == QLatin1Char('\'')) {
                SkipComment();
                continue;
            }
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // CR LF counts as one line end. A lone CR or a lone LF also counts as one.
                if (c == QLatin1Char('\r') && pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('\n')) ++pos_;
                ++pos_;
                t.kind = TokenKind::LineEnd;
                tokens.push_back(std::move(t));
                NewLine();
                space = true;
                continue;
            }
            // A colon separates statements on one line and is kept as its own token rather than
            // merged into LineEnd.
            if (c == QLatin1Char(':')) {
                ++pos_;
                t.kind = TokenKind::Colon;
                tokens.push_back(std::move(t));
                space = true;
                continue;
            }
            if (IsLetter(c)) {
                const int start = pos_;
                while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
                t.text = s_.mid(start, pos_ - start);
                if (t.text.size() > kMaxIdentifierLength) Fail(ScriptError::IdentifierTooLong, t);
                t.kind = TokenKind::Name;
                // Every bare name gets its keyword (or None) while its kind stays Name. Bracketed
                // names below skip this lookup.
                t.keyword = KeywordOf(t.text);
                // Rem starts a comment like the apostrophe, unless it is a
                // member name (obj.Rem).
                if (t.text.compare(QLatin1String("rem"), Qt::CaseInsensitive) == 0 &&
                    !(tokens.size() && tokens.back().IsOp('.') && !t.spaceBefore)) {
                    SkipComment();
                    continue;
                }
                tokens.push_back(std::move(t));
                continue;
            }
            // Everything up to the closing bracket on the same line, spaces included, becomes the
            // name's text. No keyword is looked up, so [End] is an ordinary name.
            if (c == QLatin1Char('[')) {
                const int start = ++pos_;
                while (pos_ < s_.size() && s_[pos_] != QLatin1Char(']') && s_[pos_] != QLatin1Char('\n') &&
                       s_[pos_] != QLatin1Char('\r'))
                    ++pos_;
                if (pos_ >= s_.size() || s_[pos_] != QLatin1Char(']')) Fail(ScriptError::ExpectedRightBracket, t);
                t.text = s_.mid(start, pos_ - start);
                ++pos_;
                if (t.text.size() > kMaxIdentifierLength) Fail(ScriptError::IdentifierTooLong, t);
                t.kind = TokenKind::Name;
                tokens.push_back(std::move(t));
                continue;
            }
            if (c == QLatin1Char('"')) {
                ReadString(t);
                tokens.push_back(std::move(t));
                continue;
            }
            // A dot followed by a digit starts a number only where a member access cannot be
            // meant: at the start, after a blank, or after a token that does not end an operand.
            // So "a.5" gives a name, a dot and 5, while "(.5" gives 0.5.
            if (IsDigit(c) || (c == QLatin1Char('.') && pos_ + 1 < s_.size() && IsDigit(s_[pos_ + 1]) &&
                               (tokens.empty() || t.spaceBefore || !EndsOperand(tokens.back())))) {
                ReadNumber(t);
                tokens.push_back(std::move(t));
                continue;
            }
            // If ReadRadixNumber declines (an "&" followed by 8 or 9), the "&" falls through and
            // becomes the concatenation operator.
            if (c == QLatin1Char('&') && pos_ + 1 < s_.size() &&
                (s_[pos_ + 1].toLower() == QLatin1Char('h') || s_[pos_ + 1].toLower() == QLatin1Char('o') ||
                 IsDigit(s_[pos_ + 1]))) {
                if (ReadRadixNumber(t)) {
                    tokens.push_back(std::move(t));
                    continue;
                }
            }
            if (c == QLatin1Char('#')) {
                ReadDate(t);
                tokens.push_back(std::move(t));
                continue;
            }
            // Two-character operators are tried first. The reversed forms are accepted and stored
            // in their usual spelling, so "=>" becomes ">=" and "><" becomes "<>".
            static const QString twoChar[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                              QStringLiteral("=<"), QStringLiteral("=>"), QStringLiteral("><")};
            t.kind = TokenKind::Operator;
            for (const QString& op : twoChar) {
                if (s_.mid(pos_, 2) == op) {
                    t.text = op;
                    if (op == QLatin1String("=<")) t.text = QStringLiteral("<=");
                    if (op == QLatin1String("=>")) t.text = QStringLiteral(">=");
                    if (op == QLatin1String("><")) t.text = QStringLiteral("<>");
                    pos_ += 2;
                    break;
                }
            }
            if (t.text.isEmpty()) {
                // Any character outside this set throws InvalidCharacter at its own position.
                if (QStringLiteral("+-*/\\^&=<>(),.").contains(c)) {
                    t.text = QString(c);
                    ++pos_;
                } else {
                    Fail(ScriptError::InvalidCharacter, t);
                }
            }
            tokens.push_back(std::move(t));
        }
    }

private:
    // Marks a token after which a directly following dot is a member access rather than a decimal
    // point.
    static bool EndsOperand(const Token& t) {
        return t.kind == TokenKind::Name || t.IsOp(')') || t.kind == TokenKind::Number ||
               t.kind == TokenKind::String;
    }

    // Reports the start of the token being read, not the exact character where the fault was
    // found.
    [[noreturn]] void Fail(int number, const Token& at) {
        ScriptError e(number);
        e.SetPosition(at.line, at.column);
        throw e;
    }

    // Called after pos_ has moved past the break, so lineStart_ points at the first character of
    // the new line.
    void NewLine() {
        ++line_;
        lineStart_ = pos_;
    }

    // "_" followed by blanks and a line break (or the end).
    bool IsContinuation() const {
        // An underscore right after a letter, digit or underscore is not a continuation. In "5_"
        // the number ends at 5, and the underscore then fails as an invalid character.
        if (pos_ > 0 && IsNameChar(s_[pos_ - 1])) return false;
        int p = pos_ + 1;
        while (p < s_.size() && IsBlank(s_[p])) ++p;
        return p >= s_.size() || s_[p] == QLatin1Char('\r') || s_[p] == QLatin1Char('\n');
    }
    // Consumes at most one break (CR, LF or CR LF) and advances the line count. The continued
    // statement therefore gets no LineEnd token, yet later tokens keep correct line numbers.
    void SkipContinuation() {
        ++pos_;
        while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('\r')) ++pos_;
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('\n')) ++pos_;
        NewLine();
    }

    // Stops before the line break, so the break is still read as a LineEnd and the comment ends
    // its statement.
    void SkipComment() {
        while (pos_ < s_.size() && s_[pos_] != QLatin1Char('\r') && s_[pos_] != QLatin1Char('\n')) ++pos_;
    }

    // A doubled quote inside a string stands for one quote, so "a""b" reads as a"b. Reaching a
    // line break or the end of the text before the closing quote throws UnterminatedString.
    void ReadString(Token& t) {
        QString text;
        ++pos_;
        while (true) {
            if (pos_ >= s_.size() || s_[pos_] == QLatin1Char('\r') || s_[pos_] == QLatin1Char('\n'))
                Fail(ScriptError::UnterminatedString, t);
            const QChar c = s_[pos_++];
            if (c == QLatin1Char('"')) {
                if (pos_ < s_.size() && s_[pos_] == QLatin1Char('"')) {
                    text += c;
                    ++pos_;
                    continue;
                }
                break;
            }
            text += c;
        }
        t.kind = TokenKind::String;
        t.text = std::move(text);
    }

    // Reads digits, an optional fraction and an optional exponent. An "e" without digits after it
    // throws InvalidNumber. A letter touching the number, as in 12abc, throws
    // ExpectedEndOfStatement.
    void ReadNumber(Token& t) {
        const int start = pos_;
        bool isFloat = false;
        while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('.')) {
            isFloat = true;
            ++pos_;
            while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == QLatin1Char('e') || s_[pos_] == QLatin1Char('E'))) {
            int p = pos_ + 1;
            if (p < s_.size() && (s_[p] == QLatin1Char('+') || s_[p] == QLatin1Char('-'))) ++p;
            if (p < s_.size() && IsDigit(s_[p])) {
                isFloat = true;
                pos_ = p;
                while (pos_ < s_.size() && IsDigit(s_[pos_])) ++pos_;
            } else {
                Fail(ScriptError::InvalidNumber, t);
            }
        }
        if (pos_ < s_.size() && IsLetter(s_[pos_])) Fail(ScriptError::ExpectedEndOfStatement, t);
        const QString digits = s_.mid(start, pos_ - start);
        t.kind = TokenKind::Number;
        // Whole numbers take the smallest fitting type: 100 is an Integer, 40000 a Long, and
        // 3000000000 a Double. The sign is a separate operator token, so n is never negative here.
        // Digits too long for qlonglong fail toLongLong and fall through to the Double parse.
        if (!isFloat) {
            bool ok = false;
            const qlonglong n = digits.toLongLong(&ok);
            if (ok && n <= 32767) {
                t.value = Variant::Integer(static_cast<int16_t>(n));
                return;
            }
            if (ok && n <= 2147483647LL) {
                t.value = Variant::Long(static_cast<int32_t>(n));
                return;
            }
        }
        bool ok = false;
        const double d = digits.toDouble(&ok);
        // Values that overflow to infinity, such as 1e999, throw InvalidNumber.
        if (!ok || !std::isfinite(d)) Fail(ScriptError::InvalidNumber, t);
        t.value = Variant::Double(d);
    }

    // &Hxxxx, &Oxxx or &xxx (octal), with an optional trailing & for Long.
    bool ReadRadixNumber(Token& t) {
        // p starts just after the "&". Radix 8 is the default and covers both "&O" and a bare "&"
        // followed by digits.
        int p = pos_ + 1;
        int radix = 8;
        if (s_[p].toLower() == QLatin1Char('h')) {
            radix = 16;
            ++p;
        } else if (s_[p].toLower() == QLatin1Char('o')) {
            ++p;
        }
        const int start = p;
        while (p < s_.size() && (radix == 16 ? (IsDigit(s_[p]) || (s_[p].toLower() >= QLatin1Char('a') &&
                                                                  s_[p].toLower() <= QLatin1Char('f')))
                                             : (s_[p] >= QLatin1Char('0') && s_[p] <= QLatin1Char('7'))))
            ++p;
        // Declines only when "&" is directly followed by a non-octal digit. "&H" or "&O" with no
        // digits after them throws SyntaxError.
        if (p == start) {
            if (radix == 8 && start == pos_ + 1) return false; // a plain "&"
            Fail(ScriptError::SyntaxError, t);
        }
        bool ok = false;
        const qulonglong bits = s_.mid(start, p - start).toULongLong(&ok, radix);
        // Values wider than 32 bits throw InvalidNumber.
        if (!ok || bits > 0xFFFFFFFFull) Fail(ScriptError::InvalidNumber, t);
        bool forceLong = false;
        if (p < s_.size() && s_[p] == QLatin1Char('&')) {
            forceLong = true;
            ++p;
        }
        pos_ = p;
        t.kind = TokenKind::Number;
        // Up to 16 bits without a trailing "&" the bits are reinterpreted as a signed Integer:
        // &HFFFF becomes -1 and &H8000 becomes -32768. Otherwise they become a signed Long:
        // &HFFFFFFFF becomes -1, while &HFFFF& becomes 65535.
        if (!forceLong && bits <= 0xFFFF)
            t.value = Variant::Integer(static_cast<int16_t>(static_cast<uint16_t>(bits)));
        else
            t.value = Variant::Long(static_cast<int32_t>(static_cast<uint32_t>(bits)));
        return true;
    }

    // Takes the trimmed text between two "#" on the same line. A missing closing "#" or text that
    // fails to parse as a date throws SyntaxError.
    void ReadDate(Token& t) {
        int p = pos_ + 1;
        while (p < s_.size() && s_[p] != QLatin1Char('#') && s_[p] != QLatin1Char('\n') && s_[p] != QLatin1Char('\r'))
            ++p;
        if (p >= s_.size() || s_[p] != QLatin1Char('#')) Fail(ScriptError::SyntaxError, t);
        const QString text = s_.mid(pos_ + 1, p - pos_ - 1).trimmed();
        // Date literals are always written the American way, whatever the locale.
        const std::optional<double> date = ParseDate(text, *LocaleInfo::ForLcid(1033));
        if (!date) Fail(ScriptError::SyntaxError, t);
        pos_ = p + 1;
        t.kind = TokenKind::Date;
        t.value = Variant::Date(*date);
    }

    // A reference to the caller's string, not a copy.
    const QString& s_;
    int pos_ = 0;
    int line_ = 1;
    int lineStart_ = 0;
};

} // namespace

// Matching is case-insensitive. Names that are not keywords give Keyword::None.
Keyword KeywordOf(const QString& name) {
    return Keywords().value(name.toLower(), Keyword::None);
}

// Throws a ScriptError at the first lexical fault, and no partial token list is returned.
std::vector<Token> Tokenize(const QString& code) {
    return Lexer(code).Run();
}

} // namespace storyloom::vbs
