#pragma once

#include "platform/vbscript/ast.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/context.h"
#include "platform/vbscript/err_object.h"
#include "platform/vbscript/extension_store.h"
#include "platform/vbscript/script_error.h"

#include <QElapsedTimer>
#include <deque>
#include <memory>

namespace storyloom::vbs {

class ScriptObject;

// The functions that need the running engine rather than a Context.
enum class Intrinsic : uint8_t { None, Eval, Execute, ExecuteGlobal, GetRef };

// A global name: a script variable, constant, procedure or class, a named
// object of the host, a built-in, or a member of an object whose members
// are global. Entries never move, so call sites may keep pointers to them.
struct GlobalEntry {
    enum class Kind : uint8_t {
        Variable,
        Constant,
        Procedure,
        Class,
        NamedObject,
        Builtin,
        ObjectMember, // a member of an object whose members are global
        Intrinsic,
        ErrObject,
    };
    Kind kind = Kind::Variable;
    QString name;
    Variant value; // Variable, Constant, NamedObject
    bool fixedArray = false;
    const Procedure* procedure = nullptr;
    const ClassDef* classDef = nullptr;
    vbs::Ref<Unit> unit; // keeps the code of a procedure or class
    const BuiltinInfo* builtin = nullptr;
    vbs::Ref<Object> object; // ObjectMember
    MemberId member = kNoMember;
    Intrinsic intrinsic = Intrinsic::None;
    bool waitsForUser = false; // MsgBox, InputBox: time spent in them is not script time
};

// The globals of one run of the engine, between two resets.
class GlobalScope : public RefCounted {
public:
    // Advances whenever any scope gains a name, so that a call site's
    // cached "not found" is retried after ExecuteGlobal or an implicit
    // variable.
    static uint64_t NextGeneration();

    GlobalEntry* Find(const QString& key) const { return names_.value(key, nullptr); }
    // A new entry, or the existing one of that name made over.
    GlobalEntry& Define(const QString& name);
    uint64_t generation() const { return generation_; }

    struct GlobalObject {
        QString name;
        vbs::Ref<Object> object;
    };
    std::vector<GlobalObject> memberObjects; // objects whose members are global
    std::vector<vbs::Ref<Unit>> units;
    int activeRuns = 0;
    bool cleared = false;

    // Drops every value (breaking reference cycles through globals); the
    // entries stay so that running code never points into freed memory.
    void ClearValues();

private:
    QHash<QString, GlobalEntry*> names_;
    std::deque<GlobalEntry> entries_;
    uint64_t generation_ = NextGeneration();
};

struct Frame {
    Interpreter& in;
    GlobalScope& scope;
    Variant** vars = nullptr;
    ScriptObject* me = nullptr;
    const Procedure* procedure = nullptr;
    Unit* unit = nullptr;
    Frame* outer = nullptr; // the frame that ran Execute or Eval
    bool resumeNext = false;
};

// An instance of a script class.
class ScriptObject : public Object {
public:
    ScriptObject(std::weak_ptr<Interpreter> in, vbs::Ref<GlobalScope> scope, vbs::Ref<Unit> unit, const ClassDef& cls);
    QString TypeName() const override;
    MemberId FindMember(const QString& name) override;
    Variant Invoke(MemberId member, Access access, Args args, const Variant* value) override;
    const void* MemberTableKey() const override { return cls_; }

    const ClassDef& Class() const { return *cls_; }
    std::vector<Variant> fields;
    GlobalScope& Scope() { return *scope_; }

protected:
    void Destroy() noexcept override;

private:
    std::weak_ptr<Interpreter> in_;
    vbs::Ref<GlobalScope> scope_;
    vbs::Ref<Unit> unit_;
    const ClassDef* cls_;
};

// Runs compiled code: frames, calls, errors, the time-out.
class Interpreter : public std::enable_shared_from_this<Interpreter> {
public:
    explicit Interpreter(ExtensionStore& extensions);
    ~Interpreter();

    Context& context() { return context_; }
    ErrObject& err() { return *err_; }
    GlobalScope& scope() { return *scope_; }
    vbs::Ref<GlobalScope> scopeRef() { return scope_; }
    // Starts a new set of globals; the old one is cleared once no code of
    // it runs any more.
    void NewScope();

    // Compiles and runs a block in the global scope (AddCode, ExecuteGlobal).
    void RunGlobalCode(const QString& code, const QString& name, Frame* caller);
    // Execute in the scope of `caller` (its locals are visible).
    void RunLocalCode(const QString& code, Frame& caller);
    // Eval in the scope of `caller`, or the global scope when null.
    Variant EvalText(const QString& code, Frame* caller);
    // Calls a global procedure by name (the host's Run).
    Variant RunProcedure(const QString& name, std::vector<Variant>& args);
    void AddNamedObject(const QString& name, const vbs::Ref<Object>& object, bool membersGlobal);

    // Calls a script procedure. `args` are the caller's arguments (pointers
    // to its variables for ByRef); `value` is the value a Property Let/Set
    // receives as its last parameter.
    Variant Call(const Procedure& p, ScriptObject* me, GlobalScope& scope, Args args, const Variant* value = nullptr);
    // Uses a member of a script object; `inside` allows private members.
    Variant InvokeClassMember(ScriptObject& o, MemberId id, Access access, Args args, const Variant* value, bool inside);
    Variant NewObject(GlobalScope& scope, const ClassDef& cls, const vbs::Ref<Unit>& unit);
    void Terminate(ScriptObject& o) noexcept;

    // A global name's value or call result.
    Variant UseEntry(Frame& f, GlobalEntry& e, Access access, Args args, const Variant* value);
    Variant CallIntrinsic(Frame& f, Intrinsic which, Args args);
    GlobalEntry* LookupGlobal(GlobalScope& scope, const QString& key);

    // Runs statements, applying On Error Resume Next.
    Flow ExecBlock(const Block& block, Frame& f);
    void HandleError(ScriptError& e, const Stmt& s, Frame& f);

    // Counts a step of a loop or call; throws when the time-out has passed.
    void Step() {
        if (++steps_ >= nextCheck_) CheckTime();
    }
    void CheckTime();
    void SetTimeout(int ms) { timeoutMs_ = ms; }
    int Timeout() const { return timeoutMs_; }
    void ExcludeFromTimeout(qint64 ms) { userWaitMs_ += ms; }

    // Marks the outermost entry into the engine (time-out, stack depth).
    class RunGuard {
    public:
        explicit RunGuard(Interpreter& in);
        ~RunGuard();

    private:
        Interpreter& in_;
        vbs::Ref<GlobalScope> scope_;
    };
    bool IsRunning() const { return runDepth_ > 0; }
    void CheckStack();

    // The unit the last error happened in, for the line's text.
    vbs::Ref<Unit> errorUnit;

private:
    void LoadUnit(const vbs::Ref<Unit>& unit, GlobalScope& scope);

    Context context_;
    vbs::Ref<ErrObject> err_;
    vbs::Ref<GlobalScope> scope_;
    int runDepth_ = 0;
    int callDepth_ = 0;
    const char* stackBase_ = nullptr;
    uint64_t steps_ = 0;
    uint64_t nextCheck_ = 0;
    int timeoutMs_ = 0;
    qint64 userWaitMs_ = 0; // time the user took to answer boxes, not counted
    QElapsedTimer timer_;
};

// Let semantics: an object gives its default value.
void StoreLet(Variant& target, const Variant& value);
// Set semantics: only objects (Object required otherwise).
void StoreSet(Variant& target, const Variant& value);
// value(args): an array element, an object's default member, or the value
// itself when there are no arguments.
Variant ApplyArguments(const Variant& value, Args args, Access access = Access::Get);

} // namespace storyloom::vbs
