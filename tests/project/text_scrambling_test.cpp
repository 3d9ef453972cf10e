/*
 * Tests how stored script lines are unscrambled. KeyTable is one shared 21-entry table, and
 * NameSum adds up a name's code-page codes. DecryptString drops the leading header character,
 * reverses the rest and takes off a per-position step. The round trip uses a local Scramble built
 * from the editor's rule, and an arithmetic overflow must surface as RuntimeError::Overflow.
 */
#include "platform/code_page.h"
#include "platform/runtime_error.h"
#include "project/text_scrambling.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// The editor's side, written from the rule "stored = plain + step, modulo
// 94", to show that unscrambling inverts it for any line the editor can
// scramble (modulo 94, "~" cannot be).
QString Scramble(const QString& plain, char header, qint32 number) {
    const QByteArray bytes = EncodeAnsi(plain);
    QByteArray scrambled;
    // The header's distance from a space is the base offset. Position i adds i to it, and the key
    // entry cycles every 21 characters.
    const int offset = header - 32;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        int c = uchar(bytes[i]);
        if (c >= 32 && c <= 126) {
            const qint64 step = qint64(offset + i) * KeyTable()[i % 21] + number;
            // C++ % keeps the sign of a negative step, so adding 94 and taking the modulo again
            // keeps the result in 0..93 before shifting back to 32..126.
            c = int(((c - 32 + step) % 94 + 94) % 94) + 32;
        }
        // Prepending stores the line backwards, which DecryptString undoes by reversing.
        scrambled.prepend(char(c));
    }
    return DecodeAnsi(QByteArray(1, header) + scrambled);
}

TEST(KeyTable, TheKeyLettersMinus32) {
    const std::array<qint32, 21>& key = KeyTable();
    EXPECT_EQ(key[0], 'q' - 32);
    EXPECT_EQ(key[1], 'a' - 32);
    EXPECT_EQ(key[20], 'u' - 32);
    // Refilling the table leaves its address unchanged, so a reference taken earlier stays valid.
    InitKeyTable();
    EXPECT_EQ(&KeyTable(), &key);
    EXPECT_EQ(key[3], 'z' - 32);
}

TEST(NameSum, AnsiCodesAddedUp) {
    EXPECT_EQ(NameSum(""), 0);
    EXPECT_EQ(NameSum("AB"), 65 + 66);
    EXPECT_EQ(NameSum(QString::fromUtf8("Я я")), 0xDF + 32 + 0xFF); // code page codes, not Unicode
}

TEST(DecryptString, WorkedExampleAndEdgeCases) {
    // "H" with offset 1: (72 - 32 + 1 * 81) mod 94 + 32 = 59 (";");
    // "i": (105 - 32 + 2 * 65) mod 94 + 32 = 47 ("/"); stored backwards.
    EXPECT_EQ(DecryptString("!/;", 0), "Hi");
    EXPECT_EQ(DecryptString("", 5), "");
    // A lone header character leaves nothing to decode.
    EXPECT_EQ(DecryptString("x", 5), "");
    // Outside 32..126: reversed, header dropped.
    EXPECT_EQ(DecryptString(QString::fromUtf8("!\tЖя"), 99), QString::fromUtf8("яЖ\t"));
}

TEST(DecryptString, InvertsTheEditorsScrambling) {
    // The Cyrillic text encodes to codes above 126, which pass through unchanged. The
    // 200-character line makes the key index wrap many times.
    const QString lines[] = {"Sub Hello()", "  MsgBox \"Привет, мир!\" ' {}", QString(200, u'z'), "End Sub"};
    for (const qint32 number : {0, 1, NameSum("Castle"), 123456})
        for (const char header : {' ', '!', 'A', '~'})
            for (const QString& line : lines)
                EXPECT_EQ(DecryptString(Scramble(line, header, number), number), line)
                    << line.toStdString() << " header " << header << " number " << number;
}

TEST(DecryptString, OverflowOfTheArithmeticIsAnError) {
    try {
        // With header "!" the step is key[0] plus 2147483647, which passes the 32-bit range.
        DecryptString("!ab", 2147483647);
        ADD_FAILURE() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::Overflow);
    }
}

} // namespace
} // namespace storyloom
