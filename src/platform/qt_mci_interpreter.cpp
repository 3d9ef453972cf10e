/*
 * Runs the player's multimedia command strings. Each string is parsed, then dispatched by its verb
 * to a handler that opens, closes, plays, seeks, places or queries a QtMciDevice, kept by
 * lower-cased alias. A play with "wait" runs a local event loop, so more commands can arrive while
 * an earlier one has not yet returned. SendString tracks that nesting depth, and devices closed
 * meanwhile stay alive in closed_ until the outermost call ends. Each handler returns either an
 * error code or a success carrying an optional reply text, which only status fills.
 */
#include "platform/qt_mci_interpreter.h"

#include "platform/file_lookup.h"
#include "platform/mci_command.h"
#include "platform/qt_mci_device.h"
#include "platform/video_window.h"

#include <QEventLoop>
#include <QFileInfo>
#include <cmath>
#include <optional>

namespace storyloom {

namespace {

// Success, with the reply text that status answers with; other verbs leave it empty.
MciResult Done(const QString& reply = {}) { return {MciResult::kNone, reply}; }
MciResult Failed(MciResult::Error error) { return {error, {}}; }

// A named type decides the kind, and any other non-empty type gives nullopt, which Open turns into
// kCannotOpen. With no type the suffix decides, case-insensitively: "theme.MID" is Sound, while
// "intro.avi" or a file with no suffix is Video.
std::optional<QtMciDevice::Kind> KindOf(const QString& type, const QString& file) {
    const QString t = type.toLower();
    if (t == "sequencer" || t == "waveaudio") return QtMciDevice::Kind::Sound;
    if (t == "avivideo" || t == "mpegvideo" || t == "digitalvideo") return QtMciDevice::Kind::Video;
    if (!t.isEmpty()) return std::nullopt;
    static const QStringList soundSuffixes = {"mid", "midi", "rmi", "wav", "mp3", "wma"};
    return soundSuffixes.contains(QFileInfo(file).suffix().toLower()) ? QtMciDevice::Kind::Sound
                                                                      : QtMciDevice::Kind::Video;
}

// Accepts decimal text and rounds it to the nearest whole millisecond, so "1500.6" gives 1501.
// Unparsable text, and values that are not finite, give nullopt.
std::optional<qint64> Milliseconds(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return qint64(std::llround(value));
}

} // namespace

QtMciInterpreter::QtMciInterpreter() = default;
QtMciInterpreter::~QtMciInterpreter() = default;

MciResult QtMciInterpreter::SendString(const QString& text) {
    // A parse failure returns before depth_ changes, so the count stays balanced.
    const auto parsed = MciCommand::Parse(text);
    if (const auto* error = std::get_if<MciResult::Error>(&parsed)) return Failed(*error);
    // depth_ counts SendString calls on the stack. It exceeds 1 when a command arrives while Play
    // is waiting in its event loop.
    ++depth_;
    const MciResult result = Run(std::get<MciCommand>(parsed));
    // Only the outermost call frees the parked devices, so a device closed by a nested command
    // still exists when the waiting play resumes.
    if (--depth_ == 0) closed_.clear();
    return result;
}

MciResult QtMciInterpreter::Run(const MciCommand& command) {
    // These two come before the lookup: open names a file that is not yet a device, and Close
    // reports an unknown alias itself.
    if (command.verb == "open") return Open(command);
    if (command.verb == "close") return Close(command.device);
    QtMciDevice* device = Find(command.device);
    if (!device) return Failed(MciResult::kUnknownDevice);
    if (command.verb == "play") return Play(*device, command);
    if (command.verb == "stop") device->Stop();
    else if (command.verb == "pause") device->Pause();
    else if (command.verb == "resume") {
        // Resume restarts only a paused device. A stopped or playing one is left as it is, and the
        // command still succeeds.
        if (device->Mode() == "paused") device->Play();
    } else if (command.verb == "seek") return Seek(*device, command);
    else if (command.verb == "put") return Put(*device, command);
    else if (command.verb == "status") return Status(*device, command);
    // Stop and pause end here as successes, as does any other verb aimed at a known device.
    return Done();
}

MciResult QtMciInterpreter::Open(const MciCommand& command) {
    // For open, the device field holds the file. Without "alias", that same text, lower-cased,
    // becomes the alias.
    const QString file = NativePath(command.device);
    const QString alias = command.Has("alias") ? command.Value("alias") : command.device;
    // The alias is checked first, so reusing an open alias fails with kAliasInUse even if the file
    // is missing.
    if (Find(alias)) return Failed(MciResult::kAliasInUse);
    const std::optional<QtMciDevice::Kind> kind = KindOf(command.Value("type"), file);
    // An unknown type and a missing file both give kCannotOpen.
    if (!kind || !QFileInfo(file).isFile()) return Failed(MciResult::kCannotOpen);
    qint64 parent = 0;
    if (command.Has("parent")) {
        bool ok = false;
        // The parent must parse as an integer, otherwise kBadParameter. It must also name an
        // existing video window, otherwise kCannotOpen.
        parent = command.Value("parent").toLongLong(&ok);
        if (!ok) return Failed(MciResult::kBadParameter);
        if (!VideoWindows::Find(parent)) return Failed(MciResult::kCannotOpen);
    }
    // The key is lower-cased so that Find matches the alias in any case.
    devices_[alias.toLower()] = std::make_unique<QtMciDevice>(*kind, file, parent);
    return Done();
}

MciResult QtMciInterpreter::Close(const QString& alias) {
    const auto it = devices_.find(alias.toLower());
    if (it == devices_.end()) return Failed(MciResult::kUnknownDevice);
    // The device is closed but moved to closed_ instead of being destroyed. A Play further up the
    // stack may still be waiting on its PlaybackEnded signal.
    it->second->Close();
    closed_.push_back(std::move(it->second));
    devices_.erase(it);
    return Done();
}

MciResult QtMciInterpreter::Play(QtMciDevice& device, const MciCommand& command) {
    // "from" seeks before playing. A bad number fails without starting playback.
    if (command.Has("from")) {
        const std::optional<qint64> from = Milliseconds(command.Value("from"));
        if (!from) return Failed(MciResult::kBadParameter);
        device.Seek(*from);
    }
    device.Play();
    // The loop is entered only when playback really started. A device that is not playing would
    // never send the PlaybackEnded that ends the loop.
    if (command.Has("wait") && device.IsPlaying()) {
        // The caller asked to come back only when playing is over; the
        // player's own events must still run to get there.
        QEventLoop loop;
        QObject::connect(&device, &QtMciDevice::PlaybackEnded, &loop, &QEventLoop::quit);
        // User input is held back while waiting. Timers and media events still run, and nested
        // SendString calls can come through them.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return Done();
}

MciResult QtMciInterpreter::Seek(QtMciDevice& device, const MciCommand& command) {
    // Lower-casing lets "START" or "End" match. Anything else must be a number of milliseconds.
    const QString to = command.Value("to").toLower();
    if (to == "start") device.Seek(0);
    else if (to == "end") device.SeekToEnd();
    else if (const std::optional<qint64> ms = Milliseconds(to)) device.Seek(*ms);
    else return Failed(MciResult::kBadParameter);
    return Done();
}

MciResult QtMciInterpreter::Put(QtMciDevice& device, const MciCommand& command) {
    // A put without "at" succeeds and changes nothing.
    if (!command.Has("at")) return Done();
    // The values are left, top, width and height: "at 10 20 320 240" becomes QRect(10, 20, 320,
    // 240).
    const QStringList at = command.options.at("at");
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = at[i].toInt(&ok);
        if (!ok) return Failed(MciResult::kBadParameter);
    }
    device.PutWindow(QRect(numbers[0], numbers[1], numbers[2], numbers[3]));
    return Done();
}

MciResult QtMciInterpreter::Status(QtMciDevice& device, const MciCommand& command) {
    // The first keyword present wins, tested in the order mode, length, position, ready. "ready"
    // always answers "true".
    if (command.Has("mode")) return Done(device.Mode());
    if (command.Has("length")) return Done(QString::number(device.LengthMs()));
    if (command.Has("position")) return Done(QString::number(device.PositionMs()));
    if (command.Has("ready")) return Done(QStringLiteral("true"));
    return Failed(MciResult::kBadParameter);
}

// Case-insensitive, because keys are stored lower-cased.
QtMciDevice* QtMciInterpreter::Find(const QString& alias) const {
    const auto it = devices_.find(alias.toLower());
    return it == devices_.end() ? nullptr : it->second.get();
}

} // namespace storyloom
