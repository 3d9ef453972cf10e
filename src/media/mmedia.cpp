#include "media/mmedia.h"

#include "platform/file_lookup.h"
#include "platform/qt_mci_interpreter.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTime>

namespace storyloom {

namespace {

QString Quoted(const QString& file) { return QChar('"') + file + QChar('"'); }

// The reply up to its first NUL character.
QString ReplyText(const QString& reply) {
    const qsizetype nul = reply.indexOf(QChar(0));
    return nul < 0 ? reply : reply.left(nul);
}

// The number the text begins with; 0 when it begins with none.
float LeadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toFloat() : 0.0f;
}

struct TheInstance {
    QtMciInterpreter qt;
    Mmedia media{qt};
};
TheInstance* instance = nullptr;

TheInstance& Shared() {
    if (!instance) {
        instance = new TheInstance;
        // Its devices hold Qt Multimedia objects: they go with the application.
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

} // namespace

Mmedia::Environment Mmedia::SystemEnvironment() {
    return {
        [] { return QTime::currentTime().minute(); },
        [] { return QRandomGenerator(quint32(QTime::currentTime().msecsSinceStartOfDay())).generateDouble(); },
        [](const QString& path) { return FileExists(path); },
        [] { QCoreApplication::processEvents(); },
    };
}

Mmedia::Mmedia(MciInterpreter& mci, Environment environment) : mci_(&mci), environment_(std::move(environment)) {}

Mmedia& Mmedia::Instance() { return Shared().media; }

void Mmedia::UseInterpreter(MciInterpreter* mci) {
    TheInstance& the = Shared();
    the.media.mci_ = mci ? mci : &the.qt;
}

QString Mmedia::Send(const QString& command) { return ReplyText(mci_->SendString(command).reply); }

float Mmedia::Number(const QString& command) { return alias_.isEmpty() ? 0.0f : LeadingNumber(Send(command)); }

// The alias is the file's last three letters and the minute of the hour, so
// that the MIDI file a.mid opened at 10:07 is the device "mid7".
void Mmedia::Open(const QString& sthefile, const QString& deviceType) {
    if (!alias_.isEmpty()) mmClose();
    alias_ = sthefile.right(3) + QString::number(environment_.minuteOfHour());
    fileName_ = sthefile;
    Send("Open " + Quoted(sthefile) + " ALIAS " + alias_ + " TYPE " + deviceType + " wait");
}

void Mmedia::mmOpen(const QString& sthefile) { Open(sthefile, QStringLiteral("Sequencer")); }

void Mmedia::mmOpenWave(const QString& sthefile) { Open(sthefile, QStringLiteral("Waveaudio")); }

void Mmedia::mmClose() {
    if (alias_.isEmpty()) return;
    Send("Close " + alias_);
    alias_.clear();
    fileName_.clear();
}

void Mmedia::mmPause() {
    if (!alias_.isEmpty()) Send("Pause " + alias_);
}

void Mmedia::mmPlay() {
    if (!alias_.isEmpty()) Send("Play " + alias_ + (wait_ ? " wait" : ""));
}

void Mmedia::mmStop() {
    if (!alias_.isEmpty()) Send("Stop " + alias_);
}

void Mmedia::mmSeek(float nPosition) { Send("Seek " + alias_ + " to " + QString::number(nPosition, 'g', 7)); }

float Mmedia::Length() { return Number("Status " + alias_ + " length"); }

float Mmedia::Position() { return Number("Status " + alias_ + " position"); }

QString Mmedia::Status() { return Send("Status " + alias_ + " mode"); }

// The alias stays set: later questions about the closed device get empty replies.
void Mmedia::StopMovie() {
    Send("Stop " + alias_);
    Send("Close " + alias_);
    environment_.processEvents();
}

void Mmedia::PlayMovie(const QString& sthefile, qint64 where, bool bStretched, qint32 lLeft, qint32 lTop,
                       qint32 lWidth, qint32 lHeight) {
    if (!environment_.fileExists(sthefile)) return;
    // A device left open under an earlier alias is not closed here; the
    // random alias keeps the new one apart from it.
    alias_ = QString::number(int(environment_.freshRandom() * 50) + 1);
    Send("Open " + Quoted(sthefile) + " ALIAS " + alias_ + " TYPE AviVideo wait" + " parent " +
         QString::number(where) + " style child");
    if (bStretched)
        Send("put " + alias_ + " window at " + QString::number(lLeft) + " " + QString::number(lTop) + " " +
             QString::number(lWidth) + " " + QString::number(lHeight));
    Send("play " + alias_ + " window");
}

} // namespace storyloom
