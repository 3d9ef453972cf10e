/*
 * Runs compiled VBScript units by walking their trees. Expression nodes evaluate, read a variable
 * in place (ValueRef), hand out its address (Ref) or assign, and statement nodes return a Flow
 * that ExecBlock passes up until a loop or procedure consumes it. Names resolve either to slots
 * fixed at compile time or through GlobalScope, whose entries LookupGlobal fills lazily from
 * intrinsics, Err, builtins, constants and members of global objects; each NameExpr caches its
 * entry until the scope's generation changes. Interpreter::Call builds a Frame of variable
 * pointers per procedure, ByRef parameters pointing at the caller's storage. RunGuard brackets
 * each outermost entry, resetting step, time and depth counters and keeping its scope alive until
 * the last run on it ends. A ScriptError is stamped with its statement's position and, under On
 * Error Resume Next, stored in Err and skipped one statement at a time.
 */
#include "platform/vbscript/interpreter.h"

#include "platform/vbscript/conversions.h"
#include "platform/vbscript/parser.h"
#include "platform/vbscript/stack_guard.h"

#include <limits>

namespace storyloom::vbs {

namespace {

// Time-out checks read the clock once per this many loop turns and calls.
constexpr uint64_t kCheckInterval = 4096;
// Script call nesting past this depth fails with Out of stack space in CheckStack, even while the
// native stack budget still has room.
constexpr int kMaxCallDepth = 3000;

// Counts a level of nesting for as long as it lives.
class DepthCount {
public:
    // Raising the count on construction and lowering it in the destructor keeps callDepth_ right
    // when a ScriptError unwinds through a call.
    explicit DepthCount(int& depth) : depth_(depth) { ++depth_; }
    ~DepthCount() { --depth_; }
    DepthCount(const DepthCount&) = delete;
    DepthCount& operator=(const DepthCount&) = delete;

private:
    int& depth_;
};

bool IsIntegral(const Variant& v) {
    return v.Type() == VarType::Integer || v.Type() == VarType::Long;
}
int32_t IntegralOf(const Variant& v) {
    return v.Type() == VarType::Integer ? v.AsInteger() : v.AsLong();
}

// Integer and Long subscripts are used as they are; any other type goes through ToLong's
// conversion and its errors.
int32_t SubscriptOf(const Variant& v) {
    if (v.Type() == VarType::Integer) return v.AsInteger();
    if (v.Type() == VarType::Long) return v.AsLong();
    return ToLong(v);
}

Variant& ElementOf(ArrayData& array, Args args) {
    const int n = args.size();
    // Zero subscripts, or more than kMaxArrayDimensions, fail before the fixed buffer is filled,
    // so the loop can never write past it.
    if (n > kMaxArrayDimensions || n == 0) ThrowError(ScriptError::SubscriptOutOfRange);
    int32_t subscripts[kMaxArrayDimensions];
    for (int i = 0; i < n; ++i) subscripts[i] = SubscriptOf(args[i]);
    return array.At(array.FlatIndex(subscripts, n));
}

Ref<ArrayData> MakeArray(const std::vector<int32_t>& upperBounds) {
    std::vector<ArrayBound> bounds;
    bounds.reserve(upperBounds.size());
    // Declarations give upper bounds and the lower bound is always 0: Dim a(2) gives {0, 3},
    // elements 0, 1 and 2.
    for (int32_t u : upperBounds) bounds.push_back({0, u + 1});
    return ArrayData::Create(bounds);
}

// The argument values of a call: pointers to the caller's variables (so
// that ByRef parameters write through) or to temporaries.
class ArgPack {
public:
    // Up to kInline arguments use the arrays inside the object; more switch temps_ and pointers_
    // to heap arrays of the exact count before any slot is written.
    ArgPack(Frame& f, const ExprList& exprs) : count_(static_cast<int>(exprs.size())) {
        if (count_ > kInline) {
            heapTemps_ = std::make_unique<Variant[]>(count_);
            heapPointers_ = std::make_unique<Variant*[]>(count_);
            temps_ = heapTemps_.get();
            pointers_ = heapPointers_.get();
        }
        for (int i = 0; i < count_; ++i) {
            const Expr* e = exprs[i].get();
            // A null expression stands for an omitted argument and is passed as Missing.
            if (!e) {
                temps_[i] = Variant::Missing();
                pointers_[i] = &temps_[i];
                continue;
            }
            ArrayData* array = nullptr;
            // Ref yields the address of a variable or array element, so a ByRef parameter writes
            // through to it. For an element the array stays locked for the whole call: ReDim and
            // Erase refuse a locked array, so they cannot free the element the pointer refers to.
            if (Variant* v = e->Ref(f, &array)) {
                pointers_[i] = v;
                if (array) {
                    array->Lock();
                    locked_.push_back(vbs::Ref<ArrayData>(array));
                }
            } else {
                // Anything without an address (a computed value, a property, a constant) is
                // evaluated into a temporary; ByRef writes to it are lost when the pack goes.
                temps_[i] = e->Eval(f);
                pointers_[i] = &temps_[i];
            }
        }
    }
    // Runs during exception unwinding too, so an error in the callee still unlocks every array.
    ~ArgPack() {
        for (auto& a : locked_) a->Unlock();
    }
    Args args() const { return Args(pointers_, count_); }

private:
    static constexpr int kInline = 6;
    int count_;
    Variant inlineTemps_[kInline];
    Variant* inlinePointers_[kInline];
    Variant* temps_ = inlineTemps_;
    Variant** pointers_ = inlinePointers_;
    std::unique_ptr<Variant[]> heapTemps_;
    std::unique_ptr<Variant*[]> heapPointers_;
    std::vector<vbs::Ref<ArrayData>> locked_;
};

// Arrays store into the element the subscripts pick. Objects take the assignment through their
// default member with the subscripts as its arguments, a Let value first reduced by ValueOf as
// StoreLet does. Any other target is a type mismatch.
void SetIndexed(Variant& var, Args args, const Variant& value, bool set) {
    if (var.IsArray()) {
        Variant& element = ElementOf(var.MutableArray(), args);
        set ? StoreSet(element, value) : StoreLet(element, value);
        return;
    }
    if (var.IsObject()) {
        if (!var.AsObject()) ThrowError(ScriptError::ObjectVariableNotSet);
        Variant holder;
        const Variant& v = set ? value : ValueOf(value, holder);
        var.AsObject()->Invoke(kDefaultMember, set ? Access::Set : Access::Let, args, &v);
        return;
    }
    ThrowError(ScriptError::TypeMismatch);
}

// The value a For loop counts with: a number (text read as one).
Variant LoopNumber(const Variant& v) {
    // Empty counts from Integer 0 and text becomes a Double; other numbers keep their type, so For
    // i = 1 To 10 runs on Integers.
    Variant holder;
    const Variant& value = ValueOf(v, holder);
    switch (value.Type()) {
    case VarType::Empty: return Variant::Integer(0);
    case VarType::Null: ThrowError(ScriptError::InvalidUseOfNull);
    case VarType::String: return Variant::Double(ToDouble(value));
    case VarType::Array:
    case VarType::Error: ThrowError(ScriptError::TypeMismatch);
    default: return value;
    }
}

// Calls a procedure held by reference (GetRef).
class ProcedureRef : public Object {
public:
    // The interpreter is held weakly, so a reference kept past the interpreter's life fails as an
    // unsupported member; scope and unit are held strongly because procedure_ refers into the
    // unit's procedures.
    ProcedureRef(std::weak_ptr<Interpreter> in, vbs::Ref<GlobalScope> scope, vbs::Ref<Unit> unit, const Procedure& p)
        : in_(std::move(in)), scope_(std::move(scope)), unit_(std::move(unit)), procedure_(p) {}
    QString TypeName() const override { return QStringLiteral("Object"); }
    MemberId FindMember(const QString&) override { return kNoMember; }
    // Only the default member may be read or called, with or without arguments; assigning through
    // the reference fails.
    Variant Invoke(MemberId member, Access access, Args args, const Variant*) override {
        auto in = in_.lock();
        if (!in || member != kDefaultMember || access == Access::Let || access == Access::Set)
            ThrowError(ScriptError::ObjectDoesNotSupportMember);
        // The call can come from host code after the run that made the reference has ended, so it
        // needs its own RunGuard for counters, timer and scope.
        Interpreter::RunGuard guard(*in);
        return in->Call(procedure_, nullptr, *scope_, args);
    }

private:
    std::weak_ptr<Interpreter> in_;
    vbs::Ref<GlobalScope> scope_;
    vbs::Ref<Unit> unit_;
    const Procedure& procedure_;
};

// Uses a member of an object. A property that takes no index, used with
// arguments, gives its value indexed by them: WScript.Arguments(0).
Variant InvokeMember(Object& o, MemberId id, Access access, Args args, const Variant* value, const QString& name) {
    // Assignments, and uses without arguments, go straight to the member.
    if (args.empty() || access == Access::Let || access == Access::Set) return o.Invoke(id, access, args, value);
    try {
        return o.Invoke(id, access, args, value);
    } catch (const ScriptError& e) {
        // Only a wrong-argument-count error naming this very member leads to the retry; one from
        // deeper inside naming something else, and every other error, pass on.
        if (e.number() != ScriptError::WrongArgumentCount || e.detail().compare(name, Qt::CaseInsensitive) != 0)
            throw;
    }
    // The member is read without arguments and the result indexed: WScript.Arguments(0) fails the
    // count on Arguments, so Arguments is read and its default member given 0.
    const Variant result = o.Invoke(id, Access::Get, {}, nullptr);
    return ApplyArguments(result, args, access);
}

} // namespace

// ---- values -----------------------------------------------------------------

void StoreLet(Variant& target, const Variant& value) {
    // Let stores the plain value: an object is reduced by ValueOf to its default value rather than
    // kept as a reference.
    if (value.IsObject()) {
        Variant holder;
        target = ValueOf(value, holder);
        return;
    }
    target = value;
}

// Set takes only object values; one whose object is null passes too.
void StoreSet(Variant& target, const Variant& value) {
    if (!value.IsObject()) ThrowError(ScriptError::ObjectRequired);
    target = value;
}

// Without arguments the value comes back unchanged. Arrays are indexed; objects get the arguments
// through their default member, as Call when called and as Get otherwise. Arguments on any other
// value are a type mismatch.
Variant ApplyArguments(const Variant& value, Args args, Access access) {
    if (args.empty()) return value;
    if (value.IsArray()) return ElementOf(*value.AsArray(), args);
    if (value.IsObject()) {
        if (!value.AsObject()) ThrowError(ScriptError::ObjectVariableNotSet);
        return value.AsObject()->Invoke(kDefaultMember, access == Access::Call ? Access::Call : Access::Get, args,
                                        nullptr);
    }
    ThrowError(ScriptError::TypeMismatch);
}

// ---- global scope -------------------------------------------------------------

uint64_t GlobalScope::NextGeneration() {
    // One counter for all scopes, so no two Define calls share a generation and a NameExpr cache
    // filled in one scope does not match another scope after that scope's own Define.
    static uint64_t counter = 0;
    return ++counter;
}

// Keys are lower case, so names match ignoring case. A name defined again reuses its entry, reset
// to a fresh GlobalEntry, so pointers already held to it see the new definition; the name keeps
// the spelling of the latest Define. Each call moves the generation on, which makes every NameExpr
// cache for this scope look its name up again.
GlobalEntry& GlobalScope::Define(const QString& name) {
    const QString key = name.toLower();
    GlobalEntry* e = names_.value(key, nullptr);
    if (!e) {
        entries_.emplace_back();
        e = &entries_.back();
        names_.insert(key, e);
    } else {
        *e = GlobalEntry();
    }
    e->name = name;
    generation_ = NextGeneration();
    return *e;
}

void GlobalScope::ClearValues() {
    // Set first, so RunGuard does not clear this scope a second time.
    cleared = true;
    // Script variables first, while the named objects are still there for
    // the terminators that run as objects go; then the host's objects.
    // Values are moved out before they are released, because a terminator
    // may look at the globals.
    std::vector<Variant> values;
    for (GlobalEntry& e : entries_) {
        if (e.kind == GlobalEntry::Kind::NamedObject || e.kind == GlobalEntry::Kind::ErrObject) continue;
        values.push_back(std::move(e.value));
        e.value = Variant();
    }
    // The script values are released here, the first round of terminators.
    values.clear();
    std::vector<vbs::Ref<Object>> objects;
    for (GlobalEntry& e : entries_) {
        // Second round: the named objects and Err, plus the object each entry holds.
        values.push_back(std::move(e.value));
        e.value = Variant();
        objects.push_back(std::move(e.object));
        e.object = nullptr;
    }
    // Moved out before release, so a terminator running now finds no member objects to search.
    auto members = std::move(memberObjects);
    memberObjects.clear();
    values.clear();
    objects.clear();
    members.clear();
}

// ---- expressions --------------------------------------------------------------

void Expr::Assign(Frame&, const Variant&, bool) const {
    // Expressions that are not names, members or calls cannot be assigned to.
    ThrowError(ScriptError::IllegalAssignment);
}

Variant MeExpr::Eval(Frame& f) const {
    // Me outside a class procedure is Object required.
    if (!f.me) ThrowError(ScriptError::ObjectRequired, QStringLiteral("Me"));
    return Variant(vbs::Ref<Object>(f.me));
}

GlobalEntry* NameExpr::Lookup(Frame& f) const {
    // The cached entry, null included, is reused until the scope's generation moves, so a name
    // found missing is not searched again until something is defined.
    if (cacheGeneration == f.scope.generation()) return cache;
    cache = f.in.LookupGlobal(f.scope, key);
    cacheGeneration = f.scope.generation();
    return cache;
}

// The storage of a name. Compiled slots are returned directly; a global is found through Lookup,
// where procedures, constants, objects and other kinds without storage give null.
Variant* NameExpr::Variable(Frame& f, bool create) const {
    switch (kind) {
    case Kind::Local: return f.vars[slot];
    case Kind::Outer: return f.outer->vars[slot];
    case Kind::MeField: return &f.me->fields[slot];
    case Kind::Dynamic: {
        if (GlobalEntry* e = Lookup(f)) {
            if (e->kind == GlobalEntry::Kind::Variable) return &e->value;
            return nullptr;
        }
        // A name not found globally falls back to the implicit slot the compiler gave it, if any,
        // and is Variable is undefined when explicitOnly is set.
        if (implicitSlot >= 0) return f.vars[implicitSlot];
        if (explicitOnly) ThrowError(ScriptError::VariableUndefined, name);
        if (!create) return nullptr;
        // With create set the name becomes a new global variable, and the cache points at it at
        // once under the new generation.
        GlobalEntry& e = f.scope.Define(name);
        e.kind = GlobalEntry::Kind::Variable;
        cache = &e;
        cacheGeneration = f.scope.generation();
        return &e.value;
    }
    default: return nullptr;
    }
}

// The value of a name. Global entries that are not variables are used with Get and no arguments,
// so a bare function name calls it.
Variant NameExpr::Eval(Frame& f) const {
    switch (kind) {
    case Kind::Local: return *f.vars[slot];
    case Kind::Outer: return *f.outer->vars[slot];
    case Kind::MeField: return f.me->fields[slot];
    case Kind::MeMember: return f.in.InvokeClassMember(*f.me, slot, Access::Get, {}, nullptr, true);
    case Kind::Constant: return constant;
    case Kind::Dynamic: {
        if (GlobalEntry* e = Lookup(f)) {
            if (e->kind == GlobalEntry::Kind::Variable) return e->value;
            return f.in.UseEntry(f, *e, Access::Get, {}, nullptr);
        }
        if (implicitSlot >= 0) return *f.vars[implicitSlot];
        if (explicitOnly) ThrowError(ScriptError::VariableUndefined, name);
        // An unknown name reads as Empty.
        return Variant();
    }
    case Kind::Unresolved: break;
    }
    return Variant();
}

// Variables are returned in place without a copy; everything else is computed into holder. The
// reference is good only until something changes the variable, which is why BinaryExpr reads its
// left side this way only when the right side is pure.
const Variant& NameExpr::ValueRef(Frame& f, Variant& holder) const {
    switch (kind) {
    case Kind::Local: return *f.vars[slot];
    case Kind::Outer: return *f.outer->vars[slot];
    case Kind::MeField: return f.me->fields[slot];
    case Kind::Constant: return constant;
    case Kind::Dynamic:
        if (GlobalEntry* e = Lookup(f); e && e->kind == GlobalEntry::Kind::Variable) return e->value;
        break;
    default: break;
    }
    holder = Eval(f);
    return holder;
}

// For ByRef arguments. Unlike Variable with create, an unknown name is not made a global here;
// null comes back and the argument is passed as a temporary.
Variant* NameExpr::Ref(Frame& f, ArrayData**) const {
    if (kind == Kind::Dynamic) {
        GlobalEntry* e = Lookup(f);
        if (!e) {
            if (implicitSlot >= 0) return f.vars[implicitSlot];
            if (explicitOnly) ThrowError(ScriptError::VariableUndefined, name);
            return nullptr;
        }
        return e->kind == GlobalEntry::Kind::Variable ? &e->value : nullptr;
    }
    return Variable(f, false);
}

void NameExpr::Assign(Frame& f, const Variant& value, bool set) const {
    switch (kind) {
    case Kind::MeMember:
        f.in.InvokeClassMember(*f.me, slot, set ? Access::Set : Access::Let, {}, &value, true);
        return;
    case Kind::Constant: ThrowError(ScriptError::IllegalAssignment, name);
    case Kind::Dynamic:
        // A global that is not a variable, such as a named object or a builtin, handles the
        // assignment itself through UseEntry.
        if (GlobalEntry* e = Lookup(f); e && e->kind != GlobalEntry::Kind::Variable) {
            f.in.UseEntry(f, *e, set ? Access::Set : Access::Let, {}, &value);
            return;
        }
        break;
    default: break;
    }
    // An unknown name becomes a global variable here; a name with no storage ends as Illegal
    // assignment.
    Variant* v = Variable(f, true);
    if (!v) ThrowError(ScriptError::IllegalAssignment, name);
    set ? StoreSet(*v, value) : StoreLet(*v, value);
}

// A name alone as a statement: a global variable does nothing, and an unknown name is an error,
// since only procedures can stand alone.
void NameExpr::CallAsStatement(Frame& f) const {
    switch (kind) {
    case Kind::MeMember: f.in.InvokeClassMember(*f.me, slot, Access::Call, {}, nullptr, true); return;
    case Kind::Dynamic: {
        GlobalEntry* e = Lookup(f);
        if (!e) {
            if (explicitOnly) ThrowError(ScriptError::VariableUndefined, name);
            ThrowError(ScriptError::SubOrFunctionNotDefined, name);
        }
        if (e->kind == GlobalEntry::Kind::Variable) return;
        f.in.UseEntry(f, *e, Access::Call, {}, nullptr);
        return;
    }
    default: Eval(f); return;
    }
}

// Without an object expression the member belongs to the enclosing With, whose value WithStmt put
// in withSlot.
Variant MemberExpr::Target(Frame& f) const {
    if (object) return object->Eval(f);
    return *f.vars[withSlot];
}

MemberId MemberExpr::Member(Object& o) const {
    const void* key = o.MemberTableKey();
    // The id is cached per member table, so the same expression used on other objects with that
    // table skips FindMember; objects that return no key are looked up every time.
    if (key && key == cacheKey) return cacheId;
    const MemberId id = o.FindMember(name);
    if (id == kNoMember) ThrowError(ScriptError::ObjectDoesNotSupportMember, name);
    if (key) {
        cacheKey = key;
        cacheId = id;
    }
    return id;
}

Variant MemberExpr::Use(Frame& f, Access access, Args args, const Variant* value) const {
    const Variant target = Target(f);
    if (!target.IsObject()) ThrowError(ScriptError::ObjectRequired, name);
    Object* o = target.AsObject();
    if (!o) ThrowError(ScriptError::ObjectVariableNotSet, name);
    Variant holder;
    // A Let value is reduced to its plain value before the object sees it.
    if (value && access == Access::Let) value = &ValueOf(*value, holder);
    if (f.me && o == static_cast<Object*>(f.me)) {
        // Inside a class, Me.Name reaches private members too.
        if (meClass != &f.me->Class()) {
            // The id is looked up again only when the class changes; 0 means the class has no such
            // member, public or private.
            meId = f.me->Class().memberIds.value(name.toLower(), 0);
            meClass = &f.me->Class();
        }
        if (meId == 0) ThrowError(ScriptError::ObjectDoesNotSupportMember, name);
        return f.in.InvokeClassMember(*f.me, meId, access, args, value, true);
    }
    return InvokeMember(*o, Member(*o), access, args, value, name);
}

Variant MemberExpr::Eval(Frame& f) const {
    return Use(f, Access::Get, {}, nullptr);
}

void MemberExpr::Assign(Frame& f, const Variant& value, bool set) const {
    if (set && !value.IsObject()) ThrowError(ScriptError::ObjectRequired);
    Use(f, set ? Access::Set : Access::Let, {}, &value);
}

void MemberExpr::CallAsStatement(Frame& f) const {
    Use(f, Access::Call, {}, nullptr);
}

Variant CallExpr::Invoke(Frame& f, Access access) const {
    // Arguments are evaluated, and element arguments locked, before the target is looked at, and
    // stay so for the whole call.
    ArgPack pack(f, args);
    const Args a = pack.args();
    if (auto* n = target->AsName()) {
        switch (n->kind) {
        case NameExpr::Kind::Local:
            // A local slot with self set is called as that procedure with the current Me and
            // scope; other local slots are indexed or called through their value.
            if (n->self) return f.in.Call(*n->self, f.me, f.scope, a);
            return ApplyArguments(*f.vars[n->slot], a, access);
        case NameExpr::Kind::Outer: return ApplyArguments(*f.outer->vars[n->slot], a, access);
        case NameExpr::Kind::MeField: return ApplyArguments(f.me->fields[n->slot], a, access);
        case NameExpr::Kind::MeMember: return f.in.InvokeClassMember(*f.me, n->slot, access, a, nullptr, true);
        case NameExpr::Kind::Constant:
            // Constants cannot be indexed.
            if (!a.empty()) ThrowError(ScriptError::TypeMismatch, n->name);
            return n->constant;
        case NameExpr::Kind::Dynamic: {
            if (GlobalEntry* e = n->Lookup(f)) return f.in.UseEntry(f, *e, access, a, nullptr);
            // An unknown name with arguments: undefined under explicitOnly, Sub or Function not
            // defined as a statement, and otherwise only an implicit slot used without arguments
            // gives a value, so x(1) on an unknown x is a type mismatch.
            if (n->explicitOnly) ThrowError(ScriptError::VariableUndefined, n->name);
            if (access == Access::Call) ThrowError(ScriptError::SubOrFunctionNotDefined, n->name);
            if (n->implicitSlot >= 0 && a.empty()) return *f.vars[n->implicitSlot];
            ThrowError(ScriptError::TypeMismatch, n->name);
        }
        case NameExpr::Kind::Unresolved: break;
        }
        return Variant();
    }
    if (auto* m = target->AsMember()) return m->Use(f, access, a, nullptr);
    // Any other target is evaluated and its value indexed or called.
    const Variant t = target->Eval(f);
    return ApplyArguments(t, a, access);
}

Variant CallExpr::Eval(Frame& f) const {
    return Invoke(f, Access::Get);
}

void CallExpr::CallAsStatement(Frame& f) const {
    Invoke(f, Access::Call);
}

Variant* CallExpr::Ref(Frame& f, ArrayData** lockArray) const {
    // A name with self set is a procedure call and has no address.
    if (auto* n = target->AsName(); n && n->self) return nullptr;
    // Only array elements have an address; anything else is passed by value.
    Variant* base = target->Ref(f, nullptr);
    if (!base || !base->IsArray()) return nullptr;
    ArgPack pack(f, args);
    // The variable is looked at again after the arguments are evaluated: they may have run code
    // that reassigned it, so the earlier check no longer holds.
    base = target->Ref(f, nullptr);
    if (!base || !base->IsArray()) return nullptr;
    ArrayData& array = base->MutableArray();
    Variant& element = ElementOf(array, pack.args());
    // The caller's pack locks this array while the pointer is in use; this pack's own locks end on
    // return.
    if (lockArray) *lockArray = &array;
    return &element;
}

void CallExpr::Assign(Frame& f, const Variant& value, bool set) const {
    ArgPack pack(f, args);
    const Args a = pack.args();
    const Access access = set ? Access::Set : Access::Let;
    if (auto* n = target->AsName()) {
        switch (n->kind) {
        case NameExpr::Kind::MeMember: f.in.InvokeClassMember(*f.me, n->slot, access, a, &value, true); return;
        case NameExpr::Kind::Constant: ThrowError(ScriptError::IllegalAssignment, n->name);
        case NameExpr::Kind::Dynamic:
            if (GlobalEntry* e = n->Lookup(f); e && e->kind != GlobalEntry::Kind::Variable) {
                Variant holder;
                // A non-variable global gets the value as it is for Set and reduced by ValueOf for
                // Let.
                f.in.UseEntry(f, *e, access, a, set ? &value : &ValueOf(value, holder));
                return;
            }
            break;
        default: break;
        }
        // Indexed assignment never creates a variable: a(1) = x on an unknown a is a type
        // mismatch.
        Variant* v = n->Variable(f, false);
        if (!v) ThrowError(ScriptError::TypeMismatch, n->name);
        SetIndexed(*v, a, value, set);
        return;
    }
    if (auto* m = target->AsMember()) {
        m->Use(f, access, a, &value);
        return;
    }
    // A target with an address is indexed in place.
    if (Variant* base = target->Ref(f, nullptr)) {
        SetIndexed(*base, a, value, set);
        return;
    }
    // Otherwise the target is evaluated into a copy; indexing an object through its default member
    // still reaches the object itself.
    Variant t = target->Eval(f);
    SetIndexed(t, a, value, set);
}

Variant NewExpr::Eval(Frame& f) const {
    // Classes the script defined in this scope come first, so they hide builtin classes of the
    // same name.
    if (GlobalEntry* e = f.scope.Find(classKey); e && e->kind == GlobalEntry::Kind::Class)
        return f.in.NewObject(f.scope, *e->classDef, e->unit);
    if (ObjectFactory factory = BuiltinTable::Standard().FindClass(className))
        return Variant(factory(f.in.context()));
    ThrowError(ScriptError::ClassNotDefined, className);
}

Variant BinaryExpr::Eval(Frame& f) const {
    // Operands that name variables are read in place. The left one only
    // when the right one cannot run code that might change it.
    Variant leftHolder;
    Variant rightHolder;
    const Variant& l = right->IsPure() ? left->ValueRef(f, leftHolder) : (leftHolder = left->Eval(f), leftHolder);
    const Variant& r = right->ValueRef(f, rightHolder);
    // Both Integer or Long: arithmetic and comparisons take the fast paths below, computed in 64
    // bits so they cannot overflow.
    const bool ints = IsIntegral(l) && IsIntegral(r);
    switch (op) {
    case BinaryOp::Add:
        if (ints) {
            // Integer with Integer stays Integer while it fits 16 bits; any mix with Long gives
            // Long while it fits 32 bits. 30000 + 10000 as Integers is 40000, out of range, so it
            // falls to Add.
            const int64_t s = int64_t(IntegralOf(l)) + IntegralOf(r);
            if (l.Type() == VarType::Integer && r.Type() == VarType::Integer) {
                if (s >= INT16_MIN && s <= INT16_MAX) return Variant::Integer(static_cast<int16_t>(s));
            } else if (s >= INT32_MIN && s <= INT32_MAX) {
                return Variant::Long(static_cast<int32_t>(s));
            }
        } else if (l.Type() == VarType::Double && r.Type() == VarType::Double) {
            // Doubles, and a Double with an Integer or Long, are added directly.
            return Variant::Double(l.AsDouble() + r.AsDouble());
        } else if (l.Type() == VarType::Double && IsIntegral(r)) {
            return Variant::Double(l.AsDouble() + IntegralOf(r));
        } else if (IsIntegral(l) && r.Type() == VarType::Double) {
            return Variant::Double(IntegralOf(l) + r.AsDouble());
        }
        return Add(l, r);
    case BinaryOp::Subtract:
        if (ints) {
            const int64_t s = int64_t(IntegralOf(l)) - IntegralOf(r);
            if (l.Type() == VarType::Integer && r.Type() == VarType::Integer) {
                if (s >= INT16_MIN && s <= INT16_MAX) return Variant::Integer(static_cast<int16_t>(s));
            } else if (s >= INT32_MIN && s <= INT32_MAX) {
                return Variant::Long(static_cast<int32_t>(s));
            }
        }
        return Subtract(l, r);
    case BinaryOp::Multiply:
        if (ints) {
            const int64_t s = int64_t(IntegralOf(l)) * IntegralOf(r);
            if (l.Type() == VarType::Integer && r.Type() == VarType::Integer) {
                if (s >= INT16_MIN && s <= INT16_MAX) return Variant::Integer(static_cast<int16_t>(s));
            } else if (s >= INT32_MIN && s <= INT32_MAX) {
                return Variant::Long(static_cast<int32_t>(s));
            }
        }
        return Multiply(l, r);
    // The other operators go straight to their library functions.
    case BinaryOp::Divide: return Divide(l, r);
    case BinaryOp::IntegerDivide: return IntegerDivide(l, r);
    case BinaryOp::Modulo: return Modulo(l, r);
    case BinaryOp::Power: return Power(l, r);
    case BinaryOp::Concatenate: return Concatenate(l, r);
    case BinaryOp::Equal:
        // Integral operands compare as numbers without CompareWith; literalSides tells CompareWith
        // which sides were literals in the source.
        if (ints) return Variant::Boolean(IntegralOf(l) == IntegralOf(r));
        return CompareWith(CompareOperator::Equal, l, r, literalSides);
    case BinaryOp::NotEqual:
        if (ints) return Variant::Boolean(IntegralOf(l) != IntegralOf(r));
        return CompareWith(CompareOperator::NotEqual, l, r, literalSides);
    case BinaryOp::Less:
        if (ints) return Variant::Boolean(IntegralOf(l) < IntegralOf(r));
        return CompareWith(CompareOperator::Less, l, r, literalSides);
    case BinaryOp::LessEqual:
        if (ints) return Variant::Boolean(IntegralOf(l) <= IntegralOf(r));
        return CompareWith(CompareOperator::LessEqual, l, r, literalSides);
    case BinaryOp::Greater:
        if (ints) return Variant::Boolean(IntegralOf(l) > IntegralOf(r));
        return CompareWith(CompareOperator::Greater, l, r, literalSides);
    case BinaryOp::GreaterEqual:
        if (ints) return Variant::Boolean(IntegralOf(l) >= IntegralOf(r));
        return CompareWith(CompareOperator::GreaterEqual, l, r, literalSides);
    // Is compares the objects themselves, not their values.
    case BinaryOp::Is: return Variant::Boolean(IsSameObject(l, r));
    case BinaryOp::And: return And(l, r);
    case BinaryOp::Or: return Or(l, r);
    case BinaryOp::Xor: return Xor(l, r);
    case BinaryOp::Eqv: return Eqv(l, r);
    case BinaryOp::Imp: return Imp(l, r);
    }
    return Variant();
}

Variant UnaryExpr::Eval(Frame& f) const {
    const Variant v = operand->Eval(f);
    switch (op) {
    case UnaryOp::Negate: return Negate(v);
    case UnaryOp::Not: return Not(v);
    case UnaryOp::Plus: return v;
    }
    return v;
}

// ---- statements ---------------------------------------------------------------

Flow CallStmt::Exec(Frame& f) const {
    call->CallAsStatement(f);
    return Flow::Normal;
}

Flow AssignStmt::Exec(Frame& f) const {
    // The s = s & x form. When the variable holds a string, x is appended in place instead of
    // building a new string, unless x is Null, an object or an array, which Concatenate must
    // handle. The static_cast relies on appendRight being set only for name targets.
    if (appendRight) {
        const Variant right = appendRight->Eval(f);
        auto* name = static_cast<const NameExpr*>(target.get());
        // A class member reached by name has no storage here; it goes through Eval and Assign as a
        // property.
        Variant* v = name->kind == NameExpr::Kind::MeMember ? nullptr : name->Variable(f, true);
        if (v && v->IsString()) {
            if (right.IsString()) {
                v->MutableString().append(right.AsString());
                return Flow::Normal;
            }
            if (!right.IsNull() && !right.IsObject() && !right.IsArray()) {
                v->MutableString().append(ToString(right));
                return Flow::Normal;
            }
        }
        // The general path: read the current value, concatenate and assign with Let.
        const Variant current = v ? *v : target->Eval(f);
        target->Assign(f, Concatenate(current, right), false);
        return Flow::Normal;
    }
    // The value is evaluated before the target is resolved.
    Variant v = value->Eval(f);
    // Objects take the general path, where Let reduces them to a value and Set checks them.
    if (!set && !v.IsObject()) {
        // The common "name = value": straight into the variable.
        if (const NameExpr* n = target->AsName()) {
            Variant* var = nullptr;
            if (n->kind == NameExpr::Kind::Local) {
                var = f.vars[n->slot];
            } else if (n->kind == NameExpr::Kind::Dynamic) {
                // Only a local or an existing global variable; an unknown name goes through
                // Assign, which may create it.
                if (GlobalEntry* e = n->Lookup(f); e && e->kind == GlobalEntry::Kind::Variable) var = &e->value;
            }
            if (var) {
                *var = std::move(v);
                return Flow::Normal;
            }
        }
    }
    target->Assign(f, v, set);
    return Flow::Normal;
}

Flow IfStmt::Exec(Frame& f) const {
    // Branches are tried in order; the first true one runs, and the Else block runs when none is.
    for (const auto& [condition, body] : branches) {
        bool truth = false;
        try {
            truth = IsTrue(condition->Eval(f));
        } catch (ScriptError& e) {
            // Under On Error Resume Next a failing condition goes on with
            // the statement after it: the first one of its branch.
            if (!f.resumeNext || !e.IsCatchable()) throw;
            f.in.err().Set(e);
            truth = true;
        }
        if (truth) return f.in.ExecBlock(body, f);
    }
    return f.in.ExecBlock(elseBlock, f);
}

Flow SelectStmt::Exec(Frame& f) const {
    // The subject is evaluated once; case values are evaluated one at a time and only until one
    // matches.
    const Variant value = subject->Eval(f);
    for (const Case& c : cases) {
        // A case without values is Case Else and always matches.
        bool match = c.values.empty();
        for (const ExprPtr& e : c.values) {
            const Variant candidate = e->Eval(f);
            unsigned sides = e->IsLiteral() ? kRightLiteral : kNoLiteral;
            if (subject->IsLiteral()) sides |= kLeftLiteral;
            const Variant r = CompareWith(CompareOperator::Equal, value, candidate, sides);
            // Only a Boolean True is a match; a Null result, as from a Null subject, matches
            // nothing.
            if (r.Type() == VarType::Boolean && r.AsBoolean()) {
                match = true;
                break;
            }
        }
        if (match) return f.in.ExecBlock(c.body, f);
    }
    return Flow::Normal;
}

Flow ForStmt::Exec(Frame& f) const {
    // Start, end and step are evaluated once, in this order, before the loop; changing them in the
    // body does not affect it.
    const Variant start = LoopNumber(from->Eval(f));
    const Variant end = LoopNumber(to->Eval(f));
    const Variant stepValue = step ? LoopNumber(step->Eval(f)) : Variant::Integer(1);
    // The variable is resolved after the bounds and is created as a global when unknown.
    Variant* var = static_cast<const NameExpr*>(variable.get())->Variable(f, true);
    if (!var) ThrowError(ScriptError::IllegalAssignment, static_cast<const NameExpr*>(variable.get())->name);
    *var = start;
    // Only a negative step counts down.
    const bool down = Compare(stepValue, Variant::Integer(0)) == Comparison::Less;
    // With an Integer or Long end and step, the end test and the increment use 32-bit arithmetic
    // while the variable stays Integer or Long.
    const bool intBounds = IsIntegral(end) && IsIntegral(stepValue);
    const int32_t endInt = intBounds ? IntegralOf(end) : 0;
    const int32_t stepInt = intBounds ? IntegralOf(stepValue) : 0;
    while (true) {
        // For i = 1 To 3 runs with 1, 2 and 3 and leaves when 4 fails i > 3; if the body makes the
        // variable another type, the test falls back to Compare.
        if (intBounds && IsIntegral(*var)) {
            const int32_t i = IntegralOf(*var);
            if (down ? i < endInt : i > endInt) break;
        } else {
            const Comparison c = Compare(*var, end);
            // A Null comparison ends the loop.
            if (c == Comparison::Null || (down ? c == Comparison::Less : c == Comparison::Greater)) break;
        }
        const Flow flow = f.in.ExecBlock(body, f);
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Normal) return flow;
        // Each turn counts as a step toward the time-out check.
        f.in.Step();
        if (intBounds && IsIntegral(*var)) {
            const int64_t next = int64_t(IntegralOf(*var)) + stepInt;
            // The variable stays Integer only while it and the step are Integers and the sum fits
            // 16 bits, so 32767 + 1 becomes Long 32768; past 32 bits it falls back to Add.
            if (var->Type() == VarType::Integer && stepValue.Type() == VarType::Integer && next >= INT16_MIN &&
                next <= INT16_MAX) {
                *var = Variant::Integer(static_cast<int16_t>(next));
                continue;
            }
            if (next >= INT32_MIN && next <= INT32_MAX) {
                *var = Variant::Long(static_cast<int32_t>(next));
                continue;
            }
        }
        *var = Add(*var, stepValue);
    }
    return Flow::Normal;
}

Flow ForEachStmt::Exec(Frame& f) const {
    // The collection is evaluated once, before the loop variable is resolved.
    const Variant items = collection->Eval(f);
    Variant* var = static_cast<const NameExpr*>(variable.get())->Variable(f, true);
    if (!var) ThrowError(ScriptError::IllegalAssignment);
    auto run = [&](const Variant& item) {
        *var = item;
        return f.in.ExecBlock(body, f);
    };
    if (items.IsArray()) {
        const Variant snapshot = items; // later changes to the array do not move the loop
        for (const Variant& item : snapshot.AsArray()->Elements()) {
            const Flow flow = run(item);
            if (flow == Flow::ExitFor) break;
            if (flow != Flow::Normal) return flow;
            f.in.Step();
        }
        return Flow::Normal;
    }
    // Objects are walked through their Enumerator; any other value is Object not a collection, and
    // a null object is Object variable not set.
    if (!items.IsObject()) ThrowError(ScriptError::ObjectNotCollection);
    if (!items.AsObject()) ThrowError(ScriptError::ObjectVariableNotSet);
    std::unique_ptr<Enumerator> e = items.AsObject()->Enumerate();
    Variant item;
    while (e->Next(item)) {
        const Flow flow = run(item);
        if (flow == Flow::ExitFor) break;
        if (flow != Flow::Normal) return flow;
        f.in.Step();
    }
    return Flow::Normal;
}

Flow DoStmt::Exec(Frame& f) const {
    while (true) {
        // until flips the test: a While loop stops when the condition is False, an Until loop when
        // it is True. testAtEnd moves the test after the body, which then runs at least once;
        // without a condition only Exit Do, another exit or an error ends the loop.
        if (condition && !testAtEnd && IsTrue(condition->Eval(f)) == until) break;
        const Flow flow = f.in.ExecBlock(body, f);
        if (flow == Flow::ExitDo) break;
        if (flow != Flow::Normal) return flow;
        if (condition && testAtEnd && IsTrue(condition->Eval(f)) == until) break;
        f.in.Step();
    }
    return Flow::Normal;
}

// The With object is evaluated once into the frame's hidden slot, where members without an object
// expression find it.
Flow WithStmt::Exec(Frame& f) const {
    *f.vars[slot] = object->Eval(f);
    // After the block the slot is reset to Empty, so the frame stops holding the object.
    const Flow flow = f.in.ExecBlock(body, f);
    *f.vars[slot] = Variant();
    return flow;
}

// The mode is stored in this frame only; Err is cleared by both forms.
Flow OnErrorStmt::Exec(Frame& f) const {
    f.resumeNext = resumeNext;
    f.in.err().Clear();
    return Flow::Normal;
}

Flow ReDimStmt::Exec(Frame& f) const {
    for (const Item& item : items) {
        std::vector<ArrayBound> bounds;
        for (const ExprPtr& b : item.bounds) {
            // An upper bound of -1 gives an empty dimension; below that fails, and INT32_MAX fails
            // as out of memory because upper + 1 would overflow.
            const int32_t upper = ToLong(b->Eval(f));
            if (upper < -1) ThrowError(ScriptError::SubscriptOutOfRange);
            if (upper == INT32_MAX) ThrowError(ScriptError::OutOfMemory);
            bounds.push_back({0, upper + 1});
        }
        Variant* var = nullptr;
        if (auto* n = item.target->AsName()) {
            // Arrays declared with bounds, locally or globally, cannot be resized.
            if (n->fixedArray) ThrowError(ScriptError::ArrayFixedOrLocked);
            if (n->kind == NameExpr::Kind::Dynamic)
                if (GlobalEntry* e = n->Lookup(f); e && e->fixedArray) ThrowError(ScriptError::ArrayFixedOrLocked);
            var = n->Variable(f, true);
            if (!var) ThrowError(ScriptError::IllegalAssignment, n->name);
        } else {
            // ReDim obj.Field(n): build the array and assign it.
            Variant fresh(ArrayData::Create(bounds));
            // ReDim obj.Field(n) always makes a new array and assigns it; Preserve has no effect
            // on this form.
            item.target->Assign(f, fresh, false);
            continue;
        }
        // An array locked by a running call that holds one of its elements ByRef cannot be
        // replaced.
        if (var->IsArray() && var->AsArray()->IsLocked()) ThrowError(ScriptError::ArrayFixedOrLocked);
        // Preserve resizes in place only an array that already has elements; otherwise a new array
        // is made either way.
        if (preserve && var->IsArray() && var->AsArray()->Size() > 0) {
            var->MutableArray().Resize(bounds);
        } else {
            *var = Variant(ArrayData::Create(bounds));
        }
    }
    return Flow::Normal;
}

Flow EraseStmt::Exec(Frame& f) const {
    for (const ExprPtr& t : targets) {
        auto* n = static_cast<const NameExpr*>(t.get());
        // Erase never creates a variable: an unknown name, or one not holding an array, is a type
        // mismatch.
        Variant* var = n->Variable(f, false);
        if (!var || !var->IsArray()) ThrowError(ScriptError::TypeMismatch, n->name);
        if (var->AsArray()->IsLocked()) ThrowError(ScriptError::ArrayFixedOrLocked);
        bool fixed = n->fixedArray;
        if (n->kind == NameExpr::Kind::Dynamic)
            if (GlobalEntry* e = n->Lookup(f); e && e->fixedArray) fixed = true;
        // A fixed array keeps its bounds and loses its values; a dynamic one becomes unallocated.
        if (fixed)
            var->MutableArray().ClearElements();
        else
            *var = Variant(ArrayData::Unallocated());
    }
    return Flow::Normal;
}

// ---- script objects -----------------------------------------------------------

ScriptObject::ScriptObject(std::weak_ptr<Interpreter> in, vbs::Ref<GlobalScope> scope, vbs::Ref<Unit> unit,
                           const ClassDef& cls)
    : in_(std::move(in)), scope_(std::move(scope)), unit_(std::move(unit)), cls_(&cls) {
    // Fields start Empty; array fields are built now, Dim a() unallocated and Dim a(3) with four
    // elements.
    fields.resize(static_cast<size_t>(cls.fieldCount));
    for (const ArrayDecl& a : cls.arrays)
        fields[static_cast<size_t>(a.slot)] =
            a.upperBounds.empty() ? Variant(ArrayData::Unallocated()) : Variant(MakeArray(a.upperBounds));
}

QString ScriptObject::TypeName() const {
    return cls_->name;
}

MemberId ScriptObject::FindMember(const QString& name) {
    const int id = cls_->memberIds.value(name.toLower(), 0);
    // Member ids are 1-based indexes into members; private members look missing from outside.
    if (id == 0 || !cls_->members[static_cast<size_t>(id - 1)].isPublic) return kNoMember;
    return id;
}

Variant ScriptObject::Invoke(MemberId member, Access access, Args args, const Variant* value) {
    auto in = in_.lock();
    // Once the interpreter is gone the object can run no code, so every member fails; otherwise
    // only public members are reachable.
    if (!in) ThrowError(ScriptError::ObjectDoesNotSupportMember);
    // Calls from outside the script need RunGuard for counters, timer and scope.
    Interpreter::RunGuard guard(*in);
    return in->InvokeClassMember(*this, member, access, args, value, false);
}

void ScriptObject::Destroy() noexcept {
    if (cls_->terminate) {
        if (auto in = in_.lock()) {
            // A reference is taken for the terminator, so Me used inside it cannot drop the count
            // to zero and re-enter Destroy; if references remain afterwards, the object lives on.
            AddRef();
            in->Terminate(*this);
            if (DropReference() != 0) return; // the terminator stored Me somewhere
        }
    }
    // Without a terminator, or without a living interpreter, the object is deleted at once.
    delete this;
}

// ---- the interpreter ----------------------------------------------------------

Interpreter::Interpreter(ExtensionStore& extensions)
    : context_(extensions), err_(MakeRef<ErrObject>()), scope_(MakeRef<GlobalScope>()) {}

Interpreter::~Interpreter() {
    // Releases the values and objects the current scope holds before the interpreter's members go.
    scope_->ClearValues();
}

void Interpreter::NewScope() {
    vbs::Ref<GlobalScope> old = scope_;
    scope_ = MakeRef<GlobalScope>();
    // A scope still used by a run is left alone here; the last RunGuard on it clears it when that
    // run ends.
    if (old->activeRuns == 0) old->ClearValues();
}

Interpreter::RunGuard::RunGuard(Interpreter& in) : in_(in), scope_(in.scope_) {
    // Only the outermost run resets the stack base, step counters, call depth, user wait time and
    // timer; nested runs, such as a terminator or a GetRef call during a run, share them.
    if (in_.runDepth_++ == 0) {
        in_.stackBase_ = STORYLOOM_VBS_FRAME_ADDRESS();
        in_.steps_ = 0;
        in_.nextCheck_ = kCheckInterval;
        in_.callDepth_ = 0;
        in_.userWaitMs_ = 0;
        in_.timer_.start();
    }
    // The guard holds the scope it started on, so NewScope during the run cannot free it.
    ++scope_->activeRuns;
}

Interpreter::RunGuard::~RunGuard() {
    --in_.runDepth_;
    // A scope that was replaced is cleared when its last run ends; the current scope is kept.
    if (--scope_->activeRuns == 0 && scope_ != in_.scope_ && !scope_->cleared) scope_->ClearValues();
}

void Interpreter::CheckTime() {
    // The next check is set kCheckInterval steps ahead. Time spent waiting in MsgBox and InputBox
    // is subtracted, and a timeout of 0 or less never fires.
    nextCheck_ = steps_ + kCheckInterval;
    if (timeoutMs_ > 0 && timer_.isValid() && timer_.elapsed() - userWaitMs_ > timeoutMs_)
        throw ScriptError(ScriptError::ScriptTimedOut);
}

void Interpreter::CheckStack() {
    // Both the call depth and the native stack used since the outermost RunGuard are checked.
    if (callDepth_ > kMaxCallDepth ||
        StackExceeded(stackBase_, STORYLOOM_VBS_FRAME_ADDRESS(), kScriptStackBudget))
        throw ScriptError(ScriptError::OutOfStackSpace);
}

Flow Interpreter::ExecBlock(const Block& block, Frame& f) {
    for (const StmtPtr& s : block) {
        // Each statement has its own try, so under Resume Next an error skips only that statement
        // and the block goes on with the next.
        try {
            const Flow flow = s->Exec(f);
            if (flow != Flow::Normal) return flow;
        } catch (ScriptError& e) {
            HandleError(e, *s, f);
        }
    }
    return Flow::Normal;
}

void Interpreter::HandleError(ScriptError& e, const Stmt& s, Frame& f) {
    // Only the innermost statement stamps its position, so the calling statements further out do
    // not overwrite it; errorUnit records which unit that position belongs to.
    if (!e.HasPosition()) {
        e.SetPosition(s.line, s.column);
        errorUnit = vbs::Ref<Unit>(f.unit);
    }
    // Without Resume Next, or for an error that cannot be caught, the error goes up to the
    // caller's block; otherwise it is stored in Err and swallowed.
    if (!f.resumeNext || !e.IsCatchable()) throw;
    err_->Set(e);
}

Variant Interpreter::Call(const Procedure& p, ScriptObject* me, GlobalScope& scope, Args args, const Variant* value) {
    // For Property Let and Set the assigned value is the last parameter, so it counts with the
    // arguments.
    const int given = args.size() + (value ? 1 : 0);
    if (given != static_cast<int>(p.params.size())) {
        // A Property Get or Function without parameters called with
        // arguments indexes its result: obj.List(3).
        if (!value && p.params.empty() && args.size() > 0) {
            const Variant result = Call(p, me, scope, {}, nullptr);
            return ApplyArguments(result, args);
        }
        // Any other mismatch is Wrong number of arguments, naming the procedure.
        ThrowError(ScriptError::WrongArgumentCount, p.name);
    }
    // Depth, stack and step checks come before any slot is set up.
    const DepthCount depth(callDepth_);
    CheckStack();
    Step();
    // Slots hold the parameters first, then the other slots; up to eight stay in arrays on this
    // call's native stack.
    constexpr int kInline = 8;
    const int n = p.slotCount;
    Variant inlineStore[kInline];
    Variant* inlineSlots[kInline];
    std::unique_ptr<Variant[]> heapStore;
    std::unique_ptr<Variant*[]> heapSlots;
    Variant* store = inlineStore;
    Variant** vars = inlineSlots;
    if (n > kInline) {
        heapStore = std::make_unique<Variant[]>(n);
        heapSlots = std::make_unique<Variant*[]>(n);
        store = heapStore.get();
        vars = heapSlots.get();
    }
    const int argc = args.size();
    for (int i = 0; i < argc; ++i) {
        // A ByRef parameter points at the argument's own storage, so writes reach the caller's
        // variable when one was passed; a ByVal parameter gets a copy.
        if (p.params[i].byRef) {
            vars[i] = &args[i];
        } else {
            store[i] = args[i];
            vars[i] = &store[i];
        }
    }
    // The remaining slots point at their own Empty storage.
    for (int i = argc; i < n; ++i) vars[i] = &store[i];
    // The value for Property Let or Set goes in slot argc, the last parameter since given matched
    // the count.
    if (value) store[argc] = *value;
    // Arrays declared in the procedure are made afresh on each call.
    for (const ArrayDecl& a : p.arrays)
        store[a.slot] = a.upperBounds.empty() ? Variant(ArrayData::Unallocated()) : Variant(MakeArray(a.upperBounds));
    // Holds Me alive for the call even if the script drops its last other reference meanwhile.
    vbs::Ref<Object> keep(me);
    Frame f{*this, scope, vars, me, &p, p.unit};
    // Errors ExecBlock does not swallow leave the call from here.
    ExecBlock(p.body, f);
    // A procedure that handled its errors inline leaves Err clear.
    if (f.resumeNext) err_->Clear();
    // The return slot is moved out; a procedure without one gives Empty.
    if (p.returnSlot >= 0) return std::move(store[p.returnSlot]);
    return Variant();
}

Variant Interpreter::InvokeClassMember(ScriptObject& o, MemberId id, Access access, Args args, const Variant* value,
                                       bool inside) {
    const ClassDef& cls = o.Class();
    // The default member resolves to the class's own; a class without one supports no default use.
    if (id == kDefaultMember) {
        id = cls.defaultMember;
        if (id == kNoMember) ThrowError(ScriptError::ObjectDoesNotSupportMember);
    }
    if (id <= 0 || id > static_cast<int>(cls.members.size())) ThrowError(ScriptError::ObjectDoesNotSupportMember);
    const ClassMember& m = cls.members[static_cast<size_t>(id - 1)];
    // inside is true for calls from the class's own code and opens private members.
    if (!inside && !m.isPublic) ThrowError(ScriptError::ObjectDoesNotSupportMember, m.name);
    GlobalScope& scope = o.Scope();
    vbs::Ref<Object> keep(&o);
    // A member with a field is a class variable: read, called and assigned directly, with
    // arguments indexing it.
    if (m.field >= 0) {
        Variant& field = o.fields[static_cast<size_t>(m.field)];
        switch (access) {
        case Access::Get:
        case Access::Call: return ApplyArguments(field, args, access);
        case Access::Let:
            if (args.empty()) StoreLet(field, *value);
            else SetIndexed(field, args, *value, false);
            return Variant();
        case Access::Set:
            if (args.empty()) StoreSet(field, *value);
            else SetIndexed(field, args, *value, true);
            return Variant();
        }
    }
    if (m.method) {
        // Sub and Function members cannot be assigned to.
        if (access == Access::Let || access == Access::Set) ThrowError(ScriptError::IllegalAssignment, m.name);
        return Call(*m.method, &o, scope, args);
    }
    switch (access) {
    case Access::Get:
    case Access::Call:
        if (!m.get) ThrowError(ScriptError::ObjectDoesNotSupportMember, m.name);
        return Call(*m.get, &o, scope, args);
    case Access::Let:
        if (!m.let) ThrowError(ScriptError::ObjectDoesNotSupportMember, m.name);
        return Call(*m.let, &o, scope, args, value);
    case Access::Set: {
        // Set uses Property Set, or Property Let when the class has no Property Set.
        const Procedure* setter = m.set ? m.set : m.let;
        if (!setter) ThrowError(ScriptError::ObjectDoesNotSupportMember, m.name);
        return Call(*setter, &o, scope, args, value);
    }
    }
    return Variant();
}

Variant Interpreter::NewObject(GlobalScope& scope, const ClassDef& cls, const vbs::Ref<Unit>& unit) {
    auto o = MakeRef<ScriptObject>(weak_from_this(), vbs::Ref<GlobalScope>(&scope), unit, cls);
    // The initializer runs once the object exists; if it fails, the error propagates and the new
    // object is dropped.
    if (cls.initialize) Call(*cls.initialize, o.Get(), scope, {});
    return Variant(vbs::Ref<Object>(std::move(o)));
}

void Interpreter::Terminate(ScriptObject& o) noexcept {
    try {
        // A RunGuard of its own, because the last reference may go while no script is running.
        RunGuard guard(*this);
        Call(*o.Class().terminate, &o, o.Scope(), {});
    } catch (...) {
        // Errors in a terminator are not reported: it runs wherever the
        // last reference happened to go.
    }
}

GlobalEntry* Interpreter::LookupGlobal(GlobalScope& scope, const QString& key) {
    // The search order: the scope's own entries, then intrinsics, Err, builtin functions, builtin
    // constants and lastly members of global named objects. Whatever is found is defined in the
    // scope, so the next lookup stops at the first step, and a script's own definitions hide
    // builtins of the same name.
    if (GlobalEntry* e = scope.Find(key)) return e;
    static const QHash<QString, Intrinsic> intrinsics = {
        {QStringLiteral("eval"), Intrinsic::Eval},
        {QStringLiteral("execute"), Intrinsic::Execute},
        {QStringLiteral("executeglobal"), Intrinsic::ExecuteGlobal},
        {QStringLiteral("getref"), Intrinsic::GetRef},
    };
    if (const Intrinsic i = intrinsics.value(key, Intrinsic::None); i != Intrinsic::None) {
        GlobalEntry& e = scope.Define(key);
        e.kind = GlobalEntry::Kind::Intrinsic;
        e.intrinsic = i;
        return &e;
    }
    if (key == QLatin1String("err")) {
        // Err is the interpreter's single ErrObject, shared by every scope.
        GlobalEntry& e = scope.Define(QStringLiteral("Err"));
        e.kind = GlobalEntry::Kind::ErrObject;
        e.value = Variant(vbs::Ref<Object>(err_));
        return &e;
    }
    const BuiltinTable& table = BuiltinTable::Standard();
    if (const BuiltinInfo* info = table.FindFunction(key)) {
        GlobalEntry& e = scope.Define(info->name);
        e.kind = GlobalEntry::Kind::Builtin;
        e.builtin = info;
        // Time spent in MsgBox and InputBox is later left out of the timeout.
        e.waitsForUser = key == QLatin1String("msgbox") || key == QLatin1String("inputbox");
        return &e;
    }
    if (const Variant* c = table.FindConstant(key)) {
        GlobalEntry& e = scope.Define(key);
        e.kind = GlobalEntry::Kind::Constant;
        e.value = *c;
        return &e;
    }
    // Named objects are searched in the order they were added; the first with the member wins.
    for (const GlobalScope::GlobalObject& g : scope.memberObjects) {
        const MemberId id = g.object->FindMember(key);
        if (id != kNoMember) {
            vbs::Ref<Object> object = g.object;
            GlobalEntry& e = scope.Define(key);
            e.kind = GlobalEntry::Kind::ObjectMember;
            e.object = std::move(object);
            e.member = id;
            return &e;
        }
    }
    return nullptr;
}

// Dispatches one use of a global entry by its kind.
Variant Interpreter::UseEntry(Frame& f, GlobalEntry& e, Access access, Args args, const Variant* value) {
    const bool assigning = access == Access::Let || access == Access::Set;
    switch (e.kind) {
    case GlobalEntry::Kind::Variable:
        if (assigning) {
            if (args.empty()) access == Access::Set ? StoreSet(e.value, *value) : StoreLet(e.value, *value);
            else SetIndexed(e.value, args, *value, access == Access::Set);
            return Variant();
        }
        return ApplyArguments(e.value, args, access);
    case GlobalEntry::Kind::Constant:
        if (assigning) ThrowError(ScriptError::IllegalAssignment, e.name);
        return ApplyArguments(e.value, args, access);
    case GlobalEntry::Kind::NamedObject:
    case GlobalEntry::Kind::ErrObject:
        // Assigning to a named object or Err assigns to its default member.
        if (assigning) {
            if (!e.value.AsObject()) ThrowError(ScriptError::ObjectVariableNotSet);
            return e.value.AsObject()->Invoke(kDefaultMember, access, args, value);
        }
        return ApplyArguments(e.value, args, access);
    case GlobalEntry::Kind::Procedure: {
        if (assigning) ThrowError(ScriptError::IllegalAssignment, e.name);
        // Holds the unit whose procedure is called, in case the call redefines the entry and drops
        // the unit's last other reference.
        vbs::Ref<Unit> keep = e.unit;
        return Call(*e.procedure, nullptr, f.scope, args);
    }
    case GlobalEntry::Kind::Builtin: {
        if (assigning) ThrowError(ScriptError::IllegalAssignment, e.name);
        const BuiltinInfo& b = *e.builtin;
        // Argument counts are checked against the builtin's minimum and maximum; kAnyArgumentCount
        // lifts the maximum.
        if (args.size() < b.minArgs || (b.maxArgs != kAnyArgumentCount && args.size() > b.maxArgs))
            ThrowError(ScriptError::WrongArgumentCount, b.name);
        if (e.waitsForUser) {
            QElapsedTimer waiting;
            waiting.start();
            // The wait is added in a destructor, so it also counts when the box's function throws.
            struct Count {
                ~Count() { total += clock.elapsed(); }
                qint64& total;
                QElapsedTimer& clock;
            } count{userWaitMs_, waiting};
            return b.function(context_, args);
        }
        return b.function(context_, args);
    }
    // A class name used as a value is a type mismatch; New is its only use.
    case GlobalEntry::Kind::Class: ThrowError(ScriptError::TypeMismatch, e.name);
    case GlobalEntry::Kind::ObjectMember: {
        vbs::Ref<Object> keep = e.object;
        if (!keep) ThrowError(ScriptError::SubOrFunctionNotDefined, e.name); // gone with a reset
        Variant holder;
        // Let values are reduced to plain values before the member sees them.
        if (value && access == Access::Let) value = &ValueOf(*value, holder);
        return InvokeMember(*keep, e.member, access, args, value, e.name);
    }
    case GlobalEntry::Kind::Intrinsic:
        if (assigning) ThrowError(ScriptError::IllegalAssignment, e.name);
        return CallIntrinsic(f, e.intrinsic, args);
    }
    return Variant();
}

Variant Interpreter::CallIntrinsic(Frame& f, Intrinsic which, Args args) {
    // Each intrinsic takes exactly one argument.
    if (args.size() != 1) ThrowError(ScriptError::WrongArgumentCount);
    // Code that executes itself recurses without a procedure call.
    const DepthCount depth(callDepth_);
    CheckStack();
    Step();
    switch (which) {
    case Intrinsic::Eval: return EvalText(ToString(args[0]), &f);
    case Intrinsic::Execute:
        // Execute inside a procedure, or inside local code running in one, runs in that
        // procedure's context; elsewhere it runs as global code.
        if (f.procedure || f.outer) RunLocalCode(ToString(args[0]), f);
        else RunGlobalCode(ToString(args[0]), QString(), &f);
        return Variant();
    // ExecuteGlobal always runs in the caller's global scope.
    case Intrinsic::ExecuteGlobal: RunGlobalCode(ToString(args[0]), QString(), &f); return Variant();
    case Intrinsic::GetRef: {
        const QString name = ToString(args[0]);
        GlobalEntry* e = LookupGlobal(f.scope, name.toLower());
        // GetRef works only on procedures; variables, builtins and unknown names fail.
        if (!e || e->kind != GlobalEntry::Kind::Procedure) ThrowError(ScriptError::InvalidProcedureCall);
        return Variant(vbs::Ref<Object>(
            MakeRef<ProcedureRef>(weak_from_this(), vbs::Ref<GlobalScope>(&f.scope), e->unit, *e->procedure)));
    }
    case Intrinsic::None: break;
    }
    return Variant();
}

void Interpreter::LoadUnit(const vbs::Ref<Unit>& unit, GlobalScope& scope) {
    // The scope keeps every unit loaded into it, since its entries point into the units.
    scope.units.push_back(unit);
    for (const auto& [name, value] : unit->constants) {
        GlobalEntry& e = scope.Define(name);
        e.kind = GlobalEntry::Kind::Constant;
        e.value = value;
    }
    // A global declared again keeps its value, as when code run later repeats a Dim; only an array
    // declaration resets it, fixed when bounds are given.
    for (const GlobalDecl& d : unit->globals) {
        GlobalEntry* e = scope.Find(d.name.toLower());
        if (!e || e->kind != GlobalEntry::Kind::Variable) {
            e = &scope.Define(d.name);
            e->kind = GlobalEntry::Kind::Variable;
        } else if (!d.isArray) {
            continue;
        }
        if (d.isArray) {
            e->value = d.upperBounds.empty() ? Variant(ArrayData::Unallocated()) : Variant(MakeArray(d.upperBounds));
            e->fixedArray = !d.upperBounds.empty();
        }
    }
    // Procedures and classes are loaded after constants and globals and replace any entry of the
    // same name.
    for (const auto& p : unit->procedures) {
        GlobalEntry& e = scope.Define(p->name);
        e.kind = GlobalEntry::Kind::Procedure;
        e.procedure = p.get();
        e.unit = unit;
    }
    for (const auto& c : unit->classes) {
        GlobalEntry& e = scope.Define(c->name);
        e.kind = GlobalEntry::Kind::Class;
        e.classDef = c.get();
        e.unit = unit;
    }
}

void Interpreter::RunGlobalCode(const QString& code, const QString& name, Frame* caller) {
    vbs::Ref<Unit> unit = Compile(code, name, CompileMode::Global, nullptr);
    // ExecuteGlobal runs in the caller's scope; without a caller the current scope is used.
    GlobalScope& scope = caller ? caller->scope : *scope_;
    vbs::Ref<GlobalScope> keepScope(&scope);
    // Declarations are loaded before the body runs, so its procedures and classes exist before its
    // first statement.
    LoadUnit(unit, scope);
    // Top-level code gets only hidden slots; its variables are globals.
    std::vector<Variant> store(static_cast<size_t>(unit->hiddenSlots));
    std::vector<Variant*> vars;
    for (Variant& v : store) vars.push_back(&v);
    Frame f{*this, scope, vars.data(), nullptr, nullptr, unit.Get()};
    ExecBlock(unit->body, f);
}

void Interpreter::RunLocalCode(const QString& code, Frame& caller) {
    const Procedure* outer = caller.procedure;
    Frame* owner = &caller;
    // When the caller is itself local code, its outer frame is the procedure's, so nested Execute
    // reaches the same locals.
    if (!outer && caller.outer) {
        owner = caller.outer;
        outer = owner->procedure;
    }
    vbs::Ref<Unit> unit = Compile(code, QString(), CompileMode::Local, outer);
    // Declarations from the code still go into the global scope.
    LoadUnit(unit, caller.scope);
    std::vector<Variant> store(static_cast<size_t>(unit->hiddenSlots));
    std::vector<Variant*> vars;
    for (Variant& v : store) vars.push_back(&v);
    Frame f{*this, caller.scope, vars.data(), caller.me, nullptr, unit.Get(), owner};
    ExecBlock(unit->body, f);
}

Variant Interpreter::EvalText(const QString& code, Frame* caller) {
    const Procedure* outer = nullptr;
    Frame* owner = caller;
    if (caller) {
        outer = caller->procedure;
        if (!outer && caller->outer) {
            owner = caller->outer;
            outer = owner->procedure;
        }
    }
    // Expression mode loads nothing into the scope; one expression is compiled and evaluated.
    vbs::Ref<Unit> unit = Compile(code, QString(), CompileMode::Expression, outer);
    GlobalScope& scope = caller ? caller->scope : *scope_;
    std::vector<Variant> store(static_cast<size_t>(unit->hiddenSlots));
    std::vector<Variant*> vars;
    for (Variant& v : store) vars.push_back(&v);
    // The outer frame is given only when the caller runs inside a procedure.
    Frame f{*this, scope, vars.data(), caller ? caller->me : nullptr, nullptr, unit.Get(), outer ? owner : nullptr};
    return unit->expression->Eval(f);
}

Variant Interpreter::RunProcedure(const QString& name, std::vector<Variant>& args) {
    GlobalEntry* e = LookupGlobal(*scope_, name.toLower());
    if (!e || e->kind != GlobalEntry::Kind::Procedure) ThrowError(ScriptError::SubOrFunctionNotDefined, name);
    std::vector<Variant*> pointers;
    // Arguments point into the host's vector, so ByRef parameters write back into it.
    for (Variant& v : args) pointers.push_back(&v);
    vbs::Ref<Unit> keep = e->unit;
    // Unit and scope are held so both outlive the call even if the entry is redefined or a new
    // scope is made during it.
    vbs::Ref<GlobalScope> scope = scope_;
    return Call(*e->procedure, nullptr, *scope, Args(pointers.data(), static_cast<int>(pointers.size())));
}

void Interpreter::AddNamedObject(const QString& name, const vbs::Ref<Object>& object, bool membersGlobal) {
    GlobalEntry& e = scope_->Define(name);
    e.kind = GlobalEntry::Kind::NamedObject;
    e.value = Variant(object);
    // With membersGlobal set, the object's members can also be used as bare names, found by
    // LookupGlobal after everything else.
    if (membersGlobal) scope_->memberObjects.push_back({name, object});
}

} // namespace storyloom::vbs
