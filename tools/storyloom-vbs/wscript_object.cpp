/*
 * Builds the script-facing WScript object of the runner, together with its Arguments collection
 * and its StdOut and StdErr streams. Each class builds one static MemberTable on the first call to
 * Members(), mapping script names to lambdas that reach the C++ object through Of(self). The
 * WScriptObject constructor creates its arguments and two streams once, and the properties hand
 * back those same references. Quit throws QuitRequest, which main catches around AddCode to turn
 * into the process exit code.
 */
#include "wscript_object.h"

#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"
#include "platform/vbscript/snapshot_enumerator.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

namespace storyloom::vbs::runner {

namespace {

// Arguments marked missing are skipped, not printed as empty text.
QString JoinArguments(Args args) {
    QStringList parts;
    for (int i = 0; i < args.size(); ++i)
        if (!args.IsMissing(i)) parts << ToString(args[i]);
    return parts.join(QLatin1Char(' '));
}

} // namespace

const MemberTable& ArgumentsObject::Members() {
    static const MemberTable table = [] {
        MemberTable t(QStringLiteral("Arguments"));
        t.Method(QStringLiteral("Item"), 1, 1, [](Object& self, Args args) {
            const QStringList& items = Of(self).items_;
            // Indices are 0-based: with two arguments, Item(2) or Item(-1) raises
            // SubscriptOutOfRange.
            const int32_t i = ToLong(args[0]);
            if (i < 0 || i >= items.size()) ThrowError(ScriptError::SubscriptOutOfRange);
            return Variant(items[i]);
        });
        t.Property(QStringLiteral("Count"),
                   [](Object& self, Args) { return Variant::Long(static_cast<int32_t>(Of(self).items_.size())); });
        // Length gives the same value as Count.
        t.Property(QStringLiteral("Length"),
                   [](Object& self, Args) { return Variant::Long(static_cast<int32_t>(Of(self).items_.size())); });
        // Making Item the default lets scripts write Arguments(0) in place of Arguments.Item(0).
        t.Default(QStringLiteral("Item"));
        return t;
    }();
    return table;
}

// The items are copied into Variants up front, so For Each walks a fixed list.
std::unique_ptr<Enumerator> ArgumentsObject::Enumerate() {
    std::vector<Variant> values;
    for (const QString& s : items_) values.emplace_back(s);
    return std::make_unique<SnapshotEnumerator>(std::move(values));
}

void StreamObject::Write(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream_);
    // Each write is flushed at once, so output already written reaches the stream before a later
    // error or Quit ends the run.
    std::fflush(stream_);
}

const MemberTable& StreamObject::Members() {
    static const MemberTable table = [] {
        MemberTable t(QStringLiteral("TextStream"));
        t.Method(QStringLiteral("Write"), 1, 1, [](Object& self, Args args) {
            Of(self).Write(ToString(args[0]));
            return Variant();
        });
        t.Method(QStringLiteral("WriteLine"), 0, 1, [](Object& self, Args args) {
            // With no argument only the newline is written.
            Of(self).Write((args.IsMissing(0) ? QString() : ToString(args[0])) + QLatin1Char('\n'));
            return Variant();
        });
        t.Method(QStringLiteral("WriteBlankLines"), 1, 1, [](Object& self, Args args) {
            // Writes one newline per line asked for: WriteBlankLines 3 writes three newlines.
            Of(self).Write(QString(ToLong(args[0]), QLatin1Char('\n')));
            return Variant();
        });
        return t;
    }();
    return table;
}

// name_ keeps only the file name, so a path ending in "/x/test.vbs" gives "test.vbs", while
// fullName_ holds the absolute path.
WScriptObject::WScriptObject(const QString& scriptPath, const QStringList& arguments)
    : name_(QFileInfo(scriptPath).fileName()),
      fullName_(QFileInfo(scriptPath).absoluteFilePath()),
      arguments_(MakeRef<ArgumentsObject>(arguments)),
      out_(MakeRef<StreamObject>(stdout)),
      err_(MakeRef<StreamObject>(stderr)) {}

const MemberTable& WScriptObject::Members() {
    static const MemberTable table = [] {
        MemberTable t(QStringLiteral("WScript"));
        t.Method(QStringLiteral("Echo"), 0, kAnyArgumentCount, [](Object& self, Args args) {
            // Echo writes through the same stream object that StdOut returns.
            Of(self).out_->Write(JoinArguments(args) + QLatin1Char('\n'));
            return Variant();
        });
        t.Method(QStringLiteral("Quit"), 0, 1, [](Object&, Args args) -> Variant {
            // The throw unwinds out of the engine. Quit with no argument exits with code 0.
            throw QuitRequest{args.IsMissing(0) ? 0 : ToLong(args[0])};
        });
        t.Method(QStringLiteral("Sleep"), 1, 1, [](Object&, Args args) {
            const int32_t ms = ToLong(args[0]);
            // Zero or negative times return at once. Otherwise a local event loop runs until a
            // single-shot timer stops it.
            if (ms > 0) {
                QEventLoop loop;
                QTimer::singleShot(ms, &loop, &QEventLoop::quit);
                loop.exec();
            }
            return Variant();
        });
        t.Property(QStringLiteral("Arguments"),
                   [](Object& self, Args) { return Variant(Ref<Object>(Of(self).arguments_)); });
        t.Property(QStringLiteral("StdOut"), [](Object& self, Args) { return Variant(Ref<Object>(Of(self).out_)); });
        t.Property(QStringLiteral("StdErr"), [](Object& self, Args) { return Variant(Ref<Object>(Of(self).err_)); });
        t.Property(QStringLiteral("ScriptName"), [](Object& self, Args) { return Variant(Of(self).name_); });
        t.Property(QStringLiteral("ScriptFullName"), [](Object& self, Args) { return Variant(Of(self).fullName_); });
        t.Property(QStringLiteral("Name"), [](Object&, Args) { return Variant(QStringLiteral("storyloom-vbs")); });
        return t;
    }();
    return table;
}

} // namespace storyloom::vbs::runner
