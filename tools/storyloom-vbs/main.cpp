// storyloom-vbs FILE.vbs [ARGS...]: runs a script with a console host's
// WScript object. An uncaught error prints "FILE(line, column) source:
// description" on standard error and exits with 1.

#include "wscript_object.h"

#include "platform/vbscript/ansi_code_page.h"
#include "platform/vbscript/engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <cstdio>

using namespace storyloom::vbs;

namespace {

// UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped),
// UTF-16 with its mark, else the ANSI code page.
QString DecodeSource(Context& context, const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    return FromAnsi(context, bytes);
}

void PrintError(const QString& file, const EngineError& e) {
    const QString line = QStringLiteral("%1(%2, %3) %4: %5\n")
                             .arg(file)
                             .arg(e.line)
                             .arg(e.column)
                             .arg(e.source, e.message);
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList all = QCoreApplication::arguments();
    if (all.size() < 2) {
        std::fputs("usage: storyloom-vbs FILE.vbs [ARGS...]\n", stderr);
        return 2;
    }
    const QString path = all[1];
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "storyloom-vbs: cannot open %s\n", qPrintable(path));
        return 2;
    }
    Engine engine;
    const QString code = DecodeSource(engine.context(), file.readAll());
    engine.AddObject(QStringLiteral("WScript"), MakeRef<runner::WScriptObject>(path, all.mid(2)), false);
    try {
        if (!engine.AddCode(code, path)) {
            PrintError(path, engine.LastError());
            return 1;
        }
    } catch (const runner::QuitRequest& quit) {
        return quit.code;
    }
    return 0;
}
