/*
 * Wraps an Interpreter for the host. Each public call that runs script code goes through Guarded.
 * Guarded holds a RunGuard around the body, catches a ScriptError and turns it into error_, which
 * is filled in together with the text of the failing line. A successful call returns true and
 * leaves error_ as it was, so LastError keeps describing the last failure.
 */
#include "platform/vbscript/engine.h"

#include "platform/vbscript/interpreter.h"

#include <QRegularExpression>

namespace storyloom::vbs {

// extensions_ is declared before in_, so it is already constructed when the Interpreter receives
// it.
Engine::Engine() : in_(std::make_shared<Interpreter>(extensions_)) {}

Engine::~Engine() {
    // Terminators of objects still held by globals run now, while the
    // interpreter is still whole.
    in_->NewScope();
}

// The error is cleared after the scope is replaced, so nothing from earlier runs remains in
// LastError.
void Engine::Reset() {
    in_->NewScope();
    error_ = EngineError();
}

template <class Body>
bool Engine::Guarded(const QString& code, Body body) {
    try {
        // The guard is destroyed as the exception leaves the try block, so it is gone before the
        // handler below runs.
        Interpreter::RunGuard guard(*in_);
        // errorUnit is cleared before the body runs, so a stale unit from an earlier call cannot
        // supply the line text.
        in_->errorUnit = nullptr;
        body();
        return true;
    } catch (const ScriptError& e) {
        error_ = EngineError();
        error_.number = e.number();
        error_.description = e.description();
        error_.source = e.source();
        error_.message = e.HostMessage();
        error_.line = e.line();
        error_.column = e.column();
        QStringList lines;
        // A run-time error takes its line from the unit that failed. A compile error takes it from
        // the text being compiled, split on any kind of line break.
        if (in_->errorUnit && !e.IsCompileError())
            lines = in_->errorUnit->lines;
        else if (!code.isEmpty())
            lines = code.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (error_.line > 0 && error_.line <= lines.size()) error_.lineText = lines[error_.line - 1];
        in_->errorUnit = nullptr;
        return false;
    }
}

bool Engine::AddCode(const QString& code, const QString& blockName) {
    return Guarded(code, [&] { in_->RunGlobalCode(code, blockName, nullptr); });
}

bool Engine::AddObject(const QString& name, const Ref<Object>& object, bool membersGlobal) {
    return Guarded(QString(), [&] {
        // The names scripts can write: a letter, then letters, digits and "_".
        static const QRegularExpression valid(QStringLiteral("^[\\p{L}][\\p{L}\\p{N}_]*$"),
                                              QRegularExpression::UseUnicodePropertiesOption);
        // A null object or a name scripts cannot write fails as an invalid procedure call.
        if (!object || !valid.match(name).hasMatch()) throw ScriptError(ScriptError::InvalidProcedureCall);
        // Only an earlier named object of the same name, compared in lower case, blocks the name;
        // other kinds of global entries do not.
        if (GlobalEntry* e = in_->scope().Find(name.toLower()); e && e->kind == GlobalEntry::Kind::NamedObject)
            throw ScriptError(ScriptError::KeyAlreadyAssociated);
        in_->AddNamedObject(name, object, membersGlobal);
    });
}

bool Engine::Run(const QString& procedure, std::vector<Variant> args, Variant* result) {
    return Guarded(QString(), [&] {
        Variant v = in_->RunProcedure(procedure, args);
        // result is written only when the call succeeds; on a failure it keeps its old value.
        if (result) *result = std::move(v);
    });
}

bool Engine::Eval(const QString& expression, Variant* result) {
    return Guarded(expression, [&] {
        Variant v = in_->EvalText(expression, nullptr);
        if (result) *result = std::move(v);
    });
}

void Engine::SetTimeout(int milliseconds) {
    in_->SetTimeout(milliseconds);
}

void Engine::ExcludeFromTimeout(qint64 milliseconds) { in_->ExcludeFromTimeout(milliseconds); }

int Engine::Timeout() const {
    return in_->Timeout();
}

bool Engine::IsRunning() const {
    return in_->IsRunning();
}

Context& Engine::context() {
    return in_->context();
}

} // namespace storyloom::vbs
