#pragma once

#include "platform/vbscript/native_object.h"

#include <QStringList>
#include <cstdio>

namespace storyloom::vbs::runner {

// Thrown by WScript.Quit: ends the script with an exit code.
struct QuitRequest {
    int code = 0;
};

// WScript.Arguments: Count, Item(i) (the default), Length, For Each.
class ArgumentsObject : public NativeObject<ArgumentsObject> {
public:
    explicit ArgumentsObject(QStringList items) : items_(std::move(items)) {}
    static const MemberTable& Members();
    std::unique_ptr<Enumerator> Enumerate() override;
    const QStringList& items() const { return items_; }

private:
    QStringList items_;
};

// WScript.StdOut and WScript.StdErr.
class StreamObject : public NativeObject<StreamObject> {
public:
    explicit StreamObject(FILE* stream) : stream_(stream) {}
    static const MemberTable& Members();
    void Write(const QString& text);

private:
    FILE* stream_;
};

// The global WScript object of the runner.
class WScriptObject : public NativeObject<WScriptObject> {
public:
    WScriptObject(const QString& scriptPath, const QStringList& arguments);
    static const MemberTable& Members();

private:
    QString name_;
    QString fullName_;
    Ref<ArgumentsObject> arguments_;
    Ref<StreamObject> out_;
    Ref<StreamObject> err_;
};

} // namespace storyloom::vbs::runner
