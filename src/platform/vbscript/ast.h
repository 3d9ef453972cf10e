#pragma once

// The syntax tree the parser builds and the interpreter walks. Names are
// bound when a procedure (or class, or block) has been read completely:
// variables of a procedure become slots of its frame, fields of a class
// become indexes into the instance, and only names the block does not
// declare are looked up among the globals at run time (once per call site,
// then cached).

#include "platform/vbscript/array_data.h"
#include "platform/vbscript/object.h"
#include "platform/vbscript/operators.h"
#include "platform/vbscript/ref_counted.h"
#include "platform/vbscript/variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace storyloom::vbs {

struct Frame;
struct GlobalEntry;
struct NameExpr;
struct MemberExpr;
struct Procedure;
struct ClassDef;
class Interpreter;

// How a statement ended: normally, or by an Exit that an enclosing loop or
// the procedure handles.
enum class Flow : uint8_t { Normal, ExitDo, ExitFor, ExitProcedure };

struct Node {
    int line = 0;
    int column = 0;
    virtual ~Node() = default;
};

struct Expr : Node {
    int depth = 1; // of the tree below, bounded by the parser
    // The value (objects stay objects; the consumer applies default members).
    virtual Variant Eval(Frame& f) const = 0;
    // The variable the expression names, for ByRef arguments, For loops and
    // in-place updates; nullptr when it names none. `lockArray` receives the
    // array whose element is returned, so that the caller can lock it.
    virtual Variant* Ref(Frame&, ArrayData** lockArray = nullptr) const {
        (void)lockArray;
        return nullptr;
    }
    // The value without a copy where the expression names a variable;
    // otherwise evaluated into `holder`.
    virtual const Variant& ValueRef(Frame& f, Variant& holder) const {
        holder = Eval(f);
        return holder;
    }
    // True when evaluating the expression cannot run script code (and so
    // cannot change a variable read before it).
    virtual bool IsPure() const { return false; }
    // "target = value" (Let) or "Set target = value".
    virtual void Assign(Frame& f, const Variant& value, bool set) const;
    // The expression written as a statement: "Foo", "obj.Method".
    virtual void CallAsStatement(Frame& f) const { Eval(f); }
    virtual bool IsLiteral() const { return false; }
    // Cheap checks of the node's kind for the interpreter's hot paths.
    virtual const NameExpr* AsName() const { return nullptr; }
    virtual const MemberExpr* AsMember() const { return nullptr; }
};
using ExprPtr = std::unique_ptr<Expr>;
// Arguments of a call; a null entry is an argument left out ("f a, , c").
using ExprList = std::vector<ExprPtr>;

struct Stmt : Node {
    virtual Flow Exec(Frame& f) const = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

// ---- Expressions -----------------------------------------------------------

struct LiteralExpr : Expr {
    Variant value;
    Variant Eval(Frame&) const override { return value; }
    const Variant& ValueRef(Frame&, Variant&) const override { return value; }
    bool IsPure() const override { return true; }
    bool IsLiteral() const override { return true; }
};

struct MeExpr : Expr {
    Variant Eval(Frame& f) const override;
};

// A name: a variable, constant, procedure, class member or global.
struct NameExpr : Expr {
    enum class Kind : uint8_t {
        Unresolved,
        Local,       // slot of the frame
        Outer,       // slot of the frame that ran Execute/Eval
        MeField,     // field of the instance running the method
        MeMember,    // method or property of that instance
        Constant,    // a constant known when compiling
        Dynamic,     // looked up among the globals when first used
    };
    QString name;
    QString key; // lower case
    Kind kind = Kind::Unresolved;
    int slot = -1;           // Local/Outer slot, field index or member id
    int implicitSlot = -1;   // Dynamic in a procedure: the local made when no global exists
    bool explicitOnly = false; // Option Explicit: undeclared names are errors
    const Procedure* self = nullptr; // the Function whose name this is (recursion with arguments)
    bool fixedArray = false;  // declared with bounds: ReDim is not allowed
    Variant constant;
    mutable uint64_t cacheGeneration = 0;
    mutable GlobalEntry* cache = nullptr;

    GlobalEntry* Lookup(Frame& f) const;
    Variant Eval(Frame& f) const override;
    const Variant& ValueRef(Frame& f, Variant& holder) const override;
    bool IsPure() const override {
        return kind == Kind::Local || kind == Kind::Outer || kind == Kind::MeField || kind == Kind::Constant;
    }
    Variant* Ref(Frame& f, ArrayData** lockArray = nullptr) const override;
    void Assign(Frame& f, const Variant& value, bool set) const override;
    void CallAsStatement(Frame& f) const override;
    bool IsLiteral() const override { return kind == Kind::Constant; }
    const NameExpr* AsName() const override { return this; }
    // The variable the name stands for, or nullptr for procedures,
    // properties and the like. `create` makes implicit variables.
    Variant* Variable(Frame& f, bool create) const;
};

// obj.Name, or .Name inside With (object null, withSlot set).
struct MemberExpr : Expr {
    ExprPtr object;
    int withSlot = -1;
    QString name;
    mutable const void* cacheKey = nullptr;
    mutable MemberId cacheId = kNoMember;
    // Me.Name inside a class: the member's id in that class.
    mutable const ClassDef* meClass = nullptr;
    mutable int meId = 0;

    Variant Target(Frame& f) const;
    MemberId Member(Object& o) const;
    Variant Use(Frame& f, Access access, Args args, const Variant* value) const;
    Variant Eval(Frame& f) const override;
    void Assign(Frame& f, const Variant& value, bool set) const override;
    void CallAsStatement(Frame& f) const override;
    const MemberExpr* AsMember() const override { return this; }
};

// target(args): a call, an array element or an object's default member.
struct CallExpr : Expr {
    ExprPtr target;
    ExprList args;
    Variant Eval(Frame& f) const override;
    Variant* Ref(Frame& f, ArrayData** lockArray = nullptr) const override;
    void Assign(Frame& f, const Variant& value, bool set) const override;
    void CallAsStatement(Frame& f) const override;
    Variant Invoke(Frame& f, Access access) const;
};

// (expr): passes a variable by value.
struct ParenExpr : Expr {
    ExprPtr inner;
    Variant Eval(Frame& f) const override { return inner->Eval(f); }
};

struct NewExpr : Expr {
    QString className;
    QString classKey; // lower case
    Variant Eval(Frame& f) const override;
};

enum class BinaryOp : uint8_t {
    Add, Subtract, Multiply, Divide, IntegerDivide, Modulo, Power, Concatenate,
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Is,
    And, Or, Xor, Eqv, Imp,
};

struct BinaryExpr : Expr {
    BinaryOp op;
    ExprPtr left;
    ExprPtr right;
    unsigned literalSides = kNoLiteral;
    Variant Eval(Frame& f) const override;
};

enum class UnaryOp : uint8_t { Negate, Plus, Not };
struct UnaryExpr : Expr {
    UnaryOp op;
    ExprPtr operand;
    Variant Eval(Frame& f) const override;
    bool IsLiteral() const override { return op != UnaryOp::Not && operand->IsLiteral(); }
};

// ---- Statements ------------------------------------------------------------

struct CallStmt : Stmt {
    ExprPtr call;
    Flow Exec(Frame& f) const override;
};

struct AssignStmt : Stmt {
    ExprPtr target;
    ExprPtr value;
    bool set = false;
    // "s = s & x": x is appended to s in place.
    const Expr* appendRight = nullptr;
    Flow Exec(Frame& f) const override;
};

struct IfStmt : Stmt {
    std::vector<std::pair<ExprPtr, Block>> branches;
    Block elseBlock;
    Flow Exec(Frame& f) const override;
};

struct SelectStmt : Stmt {
    struct Case {
        ExprList values; // empty for Case Else
        Block body;
    };
    ExprPtr subject;
    std::vector<Case> cases;
    Flow Exec(Frame& f) const override;
};

struct ForStmt : Stmt {
    ExprPtr variable;
    ExprPtr from, to, step;
    Block body;
    Flow Exec(Frame& f) const override;
};

struct ForEachStmt : Stmt {
    ExprPtr variable;
    ExprPtr collection;
    Block body;
    Flow Exec(Frame& f) const override;
};

struct DoStmt : Stmt {
    ExprPtr condition; // null: loop forever
    bool until = false;
    bool testAtEnd = false;
    Block body;
    Flow Exec(Frame& f) const override;
};

struct ExitStmt : Stmt {
    Flow flow = Flow::Normal;
    Flow Exec(Frame&) const override { return flow; }
};

struct WithStmt : Stmt {
    int slot = -1;
    ExprPtr object;
    Block body;
    Flow Exec(Frame& f) const override;
};

struct OnErrorStmt : Stmt {
    bool resumeNext = false;
    Flow Exec(Frame& f) const override;
};

struct ReDimStmt : Stmt {
    struct Item {
        ExprPtr target; // NameExpr or MemberExpr
        ExprList bounds;
    };
    bool preserve = false;
    std::vector<Item> items;
    Flow Exec(Frame& f) const override;
};

struct EraseStmt : Stmt {
    ExprList targets;
    Flow Exec(Frame& f) const override;
};

struct NoOpStmt : Stmt {
    Flow Exec(Frame&) const override { return Flow::Normal; }
};

// ---- Declarations ----------------------------------------------------------

// A variable declared with bounds ("Dim a(10)"): made when its scope starts.
struct ArrayDecl {
    int slot = -1; // local slot or field index
    QString name;
    std::vector<int32_t> upperBounds;
};

enum class ProcedureKind : uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet };

struct Parameter {
    QString name;
    bool byRef = true;
};

struct Unit;

struct Procedure {
    QString name;
    ProcedureKind kind = ProcedureKind::Sub;
    std::vector<Parameter> params;
    int slotCount = 0;
    int returnSlot = -1;
    bool isPublic = true;
    bool isDefault = false;
    Block body;
    std::vector<ArrayDecl> arrays;
    QHash<QString, int> locals; // lower-case name -> slot, for Execute and Eval
    const ClassDef* owner = nullptr;
    Unit* unit = nullptr;
    int line = 0;
};

struct ClassMember {
    QString name;
    int field = -1; // a field, or:
    const Procedure* method = nullptr; // Sub or Function
    const Procedure* get = nullptr;
    const Procedure* let = nullptr;
    const Procedure* set = nullptr;
    bool isPublic = true;
};

struct ClassDef {
    QString name;
    std::vector<ClassMember> members; // id = index + 1
    QHash<QString, int> memberIds;    // lower-case name -> id
    std::vector<int> fieldMembers;    // field index -> member id
    std::vector<ArrayDecl> arrays;    // fields declared with bounds
    int fieldCount = 0;
    int defaultMember = kNoMember;
    const Procedure* initialize = nullptr;
    const Procedure* terminate = nullptr;
    std::vector<std::unique_ptr<Procedure>> procedures;
    Unit* unit = nullptr;
};

struct GlobalDecl {
    QString name;
    std::vector<int32_t> upperBounds;
    bool isArray = false;
};

// One block of compiled code: what AddCode, ExecuteGlobal, Execute and Eval
// compile. Kept alive by whatever still refers to its code (the globals it
// defined, instances of its classes, GetRef results).
struct Unit : RefCounted {
    QString name;
    QStringList lines; // the source, for error reports
    bool optionExplicit = false;
    std::vector<std::unique_ptr<Procedure>> procedures; // global Subs and Functions
    std::vector<std::unique_ptr<ClassDef>> classes;
    std::vector<GlobalDecl> globals;
    std::vector<std::pair<QString, Variant>> constants;
    Block body;          // the global statements
    ExprPtr expression;  // Eval: the expression
    int hiddenSlots = 0; // With and loop temporaries of the global code
};

} // namespace storyloom::vbs
