/*
 * Rewrites a script-syntax regular expression for QRegularExpression in one left-to-right pass
 * that never fails. Translator keeps one index into the pattern and one flag for an open bracket
 * class. Run sends backslash sequences to Escape and other characters to Character or, inside a
 * class, to ClassCharacter, all of them appending to one output string. Malformed patterns are
 * left for the regex compiler to reject.
 */
#include "platform/vbscript/regex_pattern.h"

#include "platform/vbscript/builtin_arguments.h"

namespace storyloom::vbs {

namespace {

// Held as escape text so that the dot and both anchors can splice it inside brackets.
const QString kLineTerminators = QStringLiteral("\\n\\r\\x{2028}\\x{2029}");

// Needs all `count` characters to exist and be hex digits, so a short \x4 falls back to a literal
// 'x' followed by an ordinary '4'.
bool HexDigitsAt(const QString& p, qsizetype at, int count) {
    if (at + count > p.size()) return false;
    for (int k = 0; k < count; ++k)
        if (!IsHexDigit(p[at + k])) return false;
    return true;
}

class Translator {
public:
    Translator(const QString& pattern, bool multiline) : p_(pattern), multiline_(multiline) {}

    QString Run() {
        while (i_ < p_.size()) {
            const QChar c = p_[i_++];
            if (c == QLatin1Char('\\')) Escape();
            else if (inClass_) ClassCharacter(c);
            else Character(c);
        }
        return out_;
    }

private:
    // After a backslash.
    void Escape() {
        if (i_ >= p_.size()) {
            out_ += QLatin1Char('\\'); // a lone backslash at the end: let the compiler reject it
            return;
        }
        const QChar e = p_[i_++];
        switch (e.unicode()) {
        case 'd': case 'D': case 'w': case 'W': case 's': case 'S':
        case 'n': case 'r': case 't': case 'f':
            out_ += QLatin1Char('\\') + e;
            return;
        // Inside a class \b is a backspace, and \B, which has no meaning there, becomes a plain B.
        case 'b': out_ += inClass_ ? QStringLiteral("\\x08") : QStringLiteral("\\b"); return;
        case 'B': out_ += inClass_ ? QStringLiteral("B") : QStringLiteral("\\B"); return;
        case 'v': out_ += QStringLiteral("\\x0B"); return;
        case 'c':
            if (i_ < p_.size() && p_[i_].isLetter() && p_[i_].unicode() < 128) {
                out_ += QStringLiteral("\\c") + p_[i_++];
                return;
            }
            break;
        case 'x':
            if (HexDigitsAt(p_, i_, 2)) {
                out_ += QStringLiteral("\\x{") + p_.mid(i_, 2) + QLatin1Char('}');
                i_ += 2;
                return;
            }
            break;
        case 'u':
            if (HexDigitsAt(p_, i_, 4)) {
                out_ += QStringLiteral("\\x{") + p_.mid(i_, 4) + QLatin1Char('}');
                i_ += 4;
                return;
            }
            break;
        default:
            if (e.isDigit()) {
                out_ += QLatin1Char('\\') + e;
                return;
            }
            break;
        }
        // Any other escaped character stands for itself.
        out_ += e.isLetterOrNumber() ? QString(e) : QString(QLatin1Char('\\')) + e;
    }

    void ClassCharacter(QChar c) {
        if (c == QLatin1Char(']')) inClass_ = false;
        if (c == QLatin1Char('[')) {
            out_ += QStringLiteral("\\["); // not the start of a POSIX class
            return;
        }
        out_ += c;
    }

    void Character(QChar c) {
        switch (c.unicode()) {
        case '[': OpenClass(); return;
        case '.': out_ += QStringLiteral("[^") + kLineTerminators + QLatin1Char(']'); return;
        case '$':
            // In multiline mode $ is a lookahead for a terminator or the end, so it consumes
            // nothing. Otherwise it becomes \z, which, unlike a plain $, does not match before a
            // final newline.
            out_ += multiline_ ? QStringLiteral("(?=[") + kLineTerminators + QStringLiteral("]|\\z)") : QStringLiteral("\\z");
            return;
        case '^':
            // The lookbehind lets ^ in multiline mode match after any of the four terminators.
            out_ += multiline_ ? QStringLiteral("(?:\\A|(?<=[") + kLineTerminators + QStringLiteral("]))") : QStringLiteral("\\A");
            return;
        default: out_ += c; return;
        }
    }

    void OpenClass() {
        // Handled before emitting '[' because QRegularExpression would read a leading ']' as a
        // literal member; (?!) never matches.
        if (p_.mid(i_, 1) == QLatin1String("]")) {
            out_ += QStringLiteral("(?!)");
            i_ += 1;
            return;
        }
        // A negated empty class matches any character, line terminators included.
        if (p_.mid(i_, 2) == QLatin1String("^]")) {
            out_ += QStringLiteral("[\\s\\S]");
            i_ += 2;
            return;
        }
        out_ += QLatin1Char('[');
        if (i_ < p_.size() && p_[i_] == QLatin1Char('^')) out_ += p_[i_++];
        inClass_ = true;
    }

    // A reference to the caller's string, which the temporary Translator in TranslatePattern
    // cannot outlive.
    const QString& p_;
    const bool multiline_;
    qsizetype i_ = 0;
    bool inClass_ = false;
    QString out_;
};

} // namespace

QString TranslatePattern(const QString& pattern, bool multiline) {
    return Translator(pattern, multiline).Run();
}

} // namespace storyloom::vbs
