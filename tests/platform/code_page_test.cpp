/*
 * Tests the ANSI conversion, whose default code page is windows-1251. Every single byte must
 * decode to exactly one character, and that character must encode back to the same byte. Another
 * code page can be chosen by name. An unknown name is refused and keeps the current page, and an
 * empty name returns to the default.
 */
#include "platform/code_page.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(CodePage, Windows1251ByDefaultEveryByteOneCharacter) {
    EXPECT_EQ(CodePage(), "windows-1251");
    EXPECT_EQ(DecodeAnsi("\xcf\xf0\xe8\xe2\xe5\xf2"), QString::fromUtf8("Привет"));
    EXPECT_EQ(EncodeAnsi(QString::fromUtf8("Выкл;переходы")), QByteArray("\xc2\xfb\xea\xeb;\xef\xe5\xf0\xe5\xf5\xee\xe4\xfb"));
    for (int byte = 1; byte < 256; ++byte) {
        const QByteArray one(1, char(byte));
        const QString decoded = DecodeAnsi(one);
        ASSERT_EQ(decoded.size(), 1) << "byte " << byte;
        // Bytes that the code page leaves undefined decode to the replacement character, and they
        // are not expected to encode back.
        if (decoded[0] != QChar::ReplacementCharacter) {
            EXPECT_EQ(EncodeAnsi(decoded), one) << "byte " << byte;
        }
    }
}

TEST(CodePage, OneSettingChoosesAnother) {
    EXPECT_FALSE(SetCodePage("no-such-code-page"));
    EXPECT_EQ(CodePage(), "windows-1251");
    ASSERT_TRUE(SetCodePage("windows-1252"));
    EXPECT_EQ(DecodeAnsi("caf\xe9"), QString::fromUtf8("café"));
    // Я has no windows-1252 byte and becomes '?', while the control byte 0x1a passes through
    // unchanged.
    EXPECT_EQ(EncodeAnsi(QString::fromUtf8("aЯ\x1a")), QByteArray("a?\x1a"));
    // The code page setting is global, so the default is restored here for the tests that follow.
    SetCodePage({});
    EXPECT_EQ(CodePage(), "windows-1251");
}

} // namespace
} // namespace storyloom
