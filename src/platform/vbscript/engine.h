#pragma once

#include "platform/vbscript/context.h"
#include "platform/vbscript/extension_store.h"
#include "platform/vbscript/object.h"
#include "platform/vbscript/variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace storyloom::vbs {

class Interpreter;

// What went wrong in the last failed call of the engine.
struct EngineError {
    int32_t number = 0;
    QString description; // as Err.Description has it
    QString source;      // "VBScript runtime error", "VBScript compilation error", or the script's own
    QString message;     // the description as the host shows it: "Variable is undefined: 'x'"
    int line = 0;        // 1-based, in the code block; 0 when not known
    int column = 0;
    QString lineText;    // the text of that line
    bool IsCompileError() const { return number >= 1001 && number <= 1099; }
};

// A VBScript engine: code blocks, named objects and the calls the host
// makes. All methods return false when the script failed; LastError() then
// tells why. Calls may nest (a host object called by a script may call
// Run again); the time-out counts from the outermost call.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Drops all code, global variables and named objects. Per-engine state of
    // the library and the host (Context::State) stays.
    void Reset();
    // Compiles a block and runs its global statements. Procedures and
    // classes it declares are then callable by name.
    bool AddCode(const QString& code, const QString& blockName = QString());
    // A named object. With `membersGlobal`, a name the scripts do not know
    // is looked up among its members (objects in registration order).
    bool AddObject(const QString& name, const Ref<Object>& object, bool membersGlobal);
    // Calls a global Sub or Function; `result` receives a Function's value.
    bool Run(const QString& procedure, std::vector<Variant> args = {}, Variant* result = nullptr);
    // The value of an expression in the global scope.
    bool Eval(const QString& expression, Variant* result);

    // Milliseconds a call may run before it stops with "Script execution
    // timed out"; 0 or less: no limit.
    void SetTimeout(int milliseconds);
    int Timeout() const;
    // Time the running call spent waiting for something outside the script
    // (a host method that waits for the user or for a program): not counted
    // towards the time-out, as the time the user takes to answer a box.
    void ExcludeFromTimeout(qint64 milliseconds);
    bool IsRunning() const;

    const EngineError& LastError() const { return error_; }
    Context& context();
    ExtensionStore& extensions() { return extensions_; }

private:
    template <class Body>
    bool Guarded(const QString& code, Body body);

    ExtensionStore extensions_;
    std::shared_ptr<Interpreter> in_;
    EngineError error_;
};

} // namespace storyloom::vbs
