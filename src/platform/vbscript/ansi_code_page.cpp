/*
 * Converts between QString and bytes in a named code page, which comes either from the Context's
 * AnsiCodePage state or from the caller. An unknown code page name falls back to Latin-1 in both
 * directions. Encoding tries the whole text at once and walks it one character at a time only when
 * the result holds the substitute byte, so a real U+001A in the text survives while characters the
 * code page lacks become '?'.
 */
#include "platform/vbscript/ansi_code_page.h"

#include "platform/vbscript/context.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace storyloom::vbs {

namespace {

// The converter marks characters it cannot encode with the substitute
// control character; Windows writes '?' for them, and so do we.
constexpr char kSubstitute = '\x1A';

QStringEncoder EncoderFor(const QByteArray& codePage) {
    QStringEncoder encoder(codePage.constData());
    if (!encoder.isValid()) encoder = QStringEncoder(QStringConverter::Latin1);
    return encoder;
}

} // namespace

QByteArray ToAnsi(Context& context, const QString& text) {
    return ToAnsi(context.State<AnsiCodePage>().name, text);
}

QByteArray ToAnsi(const QByteArray& codePage, const QString& text) {
    QStringEncoder encoder = EncoderFor(codePage);
    QByteArray bytes = encoder.encode(text);
    if (!bytes.contains(kSubstitute)) return bytes;
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate with a unit after it is encoded together with that unit as one
        // character; the step at the end of the loop then skips the second unit.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = QStringView(text).mid(i, length);
        QByteArray encoded = encoder.encode(character);
        // Only a lone substitute byte made from some character other than U+001A itself is
        // replaced.
        if (encoded == QByteArray(1, kSubstitute) && character != QStringView(u"\x1A")) encoded = "?";
        bytes += encoded;
        i += length - 1;
    }
    return bytes;
}

QString FromAnsi(Context& context, const QByteArray& bytes) {
    return FromAnsi(context.State<AnsiCodePage>().name, bytes);
}

QString FromAnsi(const QByteArray& codePage, const QByteArray& bytes) {
    QStringDecoder decoder(codePage.constData());
    if (!decoder.isValid()) decoder = QStringDecoder(QStringConverter::Latin1);
    return decoder.decode(bytes);
}

} // namespace storyloom::vbs
