/*
 * Holds the code page used for converting single-byte text to and from QString. It is taken from
 * STORYLOOM_CODE_PAGE when Qt has a decoder for that name, and is windows-1251 otherwise. The
 * choice is one shared value that every DecodeAnsi and EncodeAnsi call reads afresh, so
 * SetCodePage affects all later conversions.
 */
#include "platform/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace storyloom {

namespace {

const QString kDefaultCodePage = QStringLiteral("windows-1251");
constexpr char kSubstitute = '\x1a';

bool IsKnown(const QString& name) { return QStringDecoder(name.toLatin1().constData()).isValid(); }

QString ChosenByEnvironment() {
    const QString fromEnv = qEnvironmentVariable("STORYLOOM_CODE_PAGE");
    return !fromEnv.isEmpty() && IsKnown(fromEnv) ? fromEnv : kDefaultCodePage;
}

QString& Current() {
    // This is set on first use, so the environment is read once, unless SetCodePage with an empty
    // name reads it again.
    static QString current = ChosenByEnvironment();
    return current;
}

} // namespace

QString CodePage() { return Current(); }

bool SetCodePage(const QString& name) {
    if (name.isEmpty()) {
        Current() = ChosenByEnvironment();
        return true;
    }
    if (!IsKnown(name)) return false;
    Current() = name;
    return true;
}

QString DecodeAnsi(QByteArrayView bytes) {
    QStringDecoder decoder(Current().toLatin1().constData());
    return decoder.decode(bytes);
}

QByteArray EncodeAnsi(const QString& text) {
    QStringEncoder encoder(Current().toLatin1().constData());
    QByteArray bytes = encoder.encode(text);
    if (!bytes.contains(kSubstitute)) return bytes;
    // The converter marks what the code page lacks with SUB; the original's
    // conversion wrote '?'. Redone per character to tell a real SUB apart.
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is encoded as one unit, since each half alone would come out as a
        // lacking character.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView one = QStringView(text).mid(i, length);
        const QByteArray encoded = encoder.encode(one);
        // A lone SUB counts as lacking only when the character itself was not U+001A.
        const bool lacking = encoded == QByteArray(1, kSubstitute) && one != QStringView(u"\x1a");
        bytes += lacking ? QByteArray("?") : encoded;
        i += length;
    }
    return bytes;
}

} // namespace storyloom
