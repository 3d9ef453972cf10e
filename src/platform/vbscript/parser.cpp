/*
 * Turns script source into a Unit by recursive descent over the tokens from Tokenize; Compile
 * builds a Parser and calls Run once. Run reads either one expression or a block of global
 * statements, declarations, procedures and classes. Names met in code become NameExpr nodes
 * recorded in the current Scope, and Bind resolves them when that scope ends, to locals,
 * constants, outer-procedure locals, class members, built-in constants or dynamic lookups. Global
 * procedures are bound when they end, class methods after End Class, and global code after the
 * whole source. Nesting and Deepen throw Out of stack space before recursion, in parsing or in
 * walking the tree, gets too deep.
 */
#include "platform/vbscript/parser.h"

#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/lexer.h"
#include "platform/vbscript/script_error.h"
#include "platform/vbscript/stack_guard.h"

#include <QRegularExpression>
#include <algorithm>
#include <QSet>
#include <optional>

namespace storyloom::vbs {

namespace {

// Deeper nesting than this (of parentheses, blocks, ...) is refused: real
// scripts stay far below it, and the tree walker recurses once per level,
// so the limit keeps even sanitizer builds well inside the stack.
constexpr int kMaxNesting = 200;
// Long operator chains ("a & b & c & ...") build deep trees without deep
// parsing; evaluating and freeing them recurses once per level.
constexpr int kMaxExprDepth = 1000;

// Where names are declared while a procedure, class or block is read.
struct Scope {
    Procedure* proc = nullptr;   // null for global code
    ClassDef* cls = nullptr;     // the class of a method
    QHash<QString, int> locals;  // lower-case name -> slot
    // Local names declared with constant bounds, so that Bind can mark their uses as fixed arrays.
    QSet<QString> fixedArrays;
    // Constants of this scope by lower-case name; those declared outside procedures are also
    // copied into the unit.
    QHash<QString, Variant> constants;
    std::vector<NameExpr*> names; // to bind when the scope ends
    // Points at the counter from which new slots are taken: the procedure's slotCount, or the
    // unit's hiddenSlots for global code.
    int* slotCounter = nullptr;
};

// Run consumes the tokens from the current position and fills unit_; Compile calls it exactly once
// on a fresh Parser.
class Parser {
public:
    Parser(const QString& code, const QString& name, CompileMode mode, const Procedure* outer)
        : tokens_(Tokenize(code)), mode_(mode), outer_(outer) {
        unit_ = MakeRef<Unit>();
        unit_->name = name;
        unit_->lines = code.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    }

    vbs::Ref<Unit> Run() {
        // The frame address at entry is the base from which Nesting measures how much stack the
        // parse has used.
        stackBase_ = STORYLOOM_VBS_FRAME_ADDRESS();
        Scope global;
        global.slotCounter = &unit_->hiddenSlots;
        scope_ = &global;
        // In Expression mode only one expression, optionally surrounded by line ends, is allowed;
        // anything after it raises Expected end of statement.
        if (mode_ == CompileMode::Expression) {
            SkipLineEnds();
            unit_->expression = ParseExpression();
            SkipLineEnds();
            if (Cur().kind != TokenKind::End) Fail(ScriptError::ExpectedEndOfStatement);
        } else {
            // ParseBlock(true) returns only at the end token, reporting any block-closing word
            // itself.
            unit_->body = ParseBlock(true);
            if (Cur().kind != TokenKind::End) FailUnexpected();
        }
        // Global names are bound last, so a global Dim or procedure further down still shadows a
        // built-in constant of the same name used earlier.
        Bind(global);
        return unit_;
    }

private:
    // ---- tokens -----------------------------------------------------------
    const Token& Cur() const { return tokens_[pos_]; }
    // Clamps to the last token, so looking ahead past the end yields that token instead of reading
    // out of range.
    const Token& Peek(int n = 1) const {
        const size_t i = std::min(pos_ + n, tokens_.size() - 1);
        return tokens_[i];
    }
    // Never moves past the last token, so Cur() stays valid however often a path advances.
    void Advance() {
        if (pos_ + 1 < tokens_.size()) ++pos_;
    }
    // Errors carry the line and column of the token given, by default the current one; Fail always
    // throws.
    [[noreturn]] void Fail(int number) { Fail(number, Cur()); }
    [[noreturn]] void Fail(int number, const Token& at) {
        ScriptError e(number);
        e.SetPosition(at.line, at.column);
        throw e;
    }
    // Picks the most specific message for a token that cannot start a statement: a stray Loop, a
    // stray Next, the end of input, or else Expected statement.
    [[noreturn]] void FailUnexpected() {
        const Token& t = Cur();
        if (t.Is(Keyword::Loop)) Fail(ScriptError::LoopWithoutDo);
        if (t.Is(Keyword::Next)) Fail(ScriptError::UnexpectedNext);
        if (t.kind == TokenKind::End) Fail(ScriptError::ExpectedEnd);
        Fail(ScriptError::ExpectedStatement);
    }
    bool Accept(Keyword k) {
        if (!Cur().Is(k)) return false;
        Advance();
        return true;
    }
    void Expect(Keyword k, int error) {
        if (!Accept(k)) Fail(error);
    }
    bool AcceptOp(char c) {
        if (!Cur().IsOp(c)) return false;
        Advance();
        return true;
    }
    void ExpectOp(char c, int error) {
        if (!AcceptOp(c)) Fail(error);
    }
    void SkipLineEnds() {
        while (Cur().kind == TokenKind::LineEnd || Cur().kind == TokenKind::Colon) Advance();
    }
    // Inside a single-line If, Else also ends a statement, so in "If a Then x = 1 Else x = 2" the
    // first assignment stops at Else.
    bool AtStatementEnd() const {
        return Cur().IsStatementEnd() || (inlineIf_ > 0 && Cur().Is(Keyword::Else));
    }
    void ExpectStatementEnd() {
        if (!AtStatementEnd()) Fail(ScriptError::ExpectedEndOfStatement);
    }
    // A name token: an identifier, or a keyword where a name is allowed.
    QString ExpectName() {
        // A keyword outside IsReserved's list is refused, so "Dim If" raises Expected identifier
        // while "Dim Step" is accepted.
        if (Cur().kind != TokenKind::Name || IsReserved(Cur().keyword)) Fail(ScriptError::ExpectedIdentifier);
        QString name = Cur().text;
        Advance();
        return name;
    }
    // Every keyword not listed, such as If or Dim, is reserved; None and the listed words may
    // serve as names.
    static bool IsReserved(Keyword k) {
        switch (k) {
        case Keyword::None:
        case Keyword::Default:
        case Keyword::Error:
        case Keyword::Explicit:
        case Keyword::Step:
        case Keyword::Property:
        case Keyword::Get:
        case Keyword::Resume:
        case Keyword::GoTo:
        case Keyword::Preserve:
            return false;
        default:
            return true;
        }
    }

    template <class T>
    std::unique_ptr<T> MakeNode(const Token& at) {
        auto n = std::make_unique<T>();
        n->line = at.line;
        n->column = at.column;
        return n;
    }

    // Records how deep `e` is above its deepest child.
    void Deepen(Expr& e, int childDepth) {
        // "a & b & c" builds ((a & b) & c), each Binary one deeper than its deeper operand, so a
        // chain of more than about 1000 operators fails here instead of recursing that deep later.
        e.depth = childDepth + 1;
        if (e.depth > kMaxExprDepth) Fail(ScriptError::OutOfStackSpace);
    }

    class Nesting {
    public:
        // Each recursive construct holds a Nesting while it runs. It fails when more than
        // kMaxNesting are alive at once, or when the stack used since Run exceeds
        // kParserStackBudget. The destructor undoes the count even when Fail throws out of the
        // construct.
        explicit Nesting(Parser& p) : p_(p) {
            if (++p_.depth_ > kMaxNesting ||
                StackExceeded(p_.stackBase_, STORYLOOM_VBS_FRAME_ADDRESS(), kParserStackBudget))
                p_.Fail(ScriptError::OutOfStackSpace);
        }
        ~Nesting() { --p_.depth_; }

    private:
        Parser& p_;
    };

    // Slots come from whichever counter the current scope points at, so a With inside a procedure
    // takes a procedure slot, and one in global code a hidden unit slot.
    int AllocSlot() { return (*scope_->slotCounter)++; }

    // ---- expressions ----------------------------------------------------
    ExprPtr ParseExpression() {
        // Starts at the loosest level, Imp; each call counts as one nesting level, so deeply
        // nested parentheses reach kMaxNesting.
        Nesting n(*this);
        return ParseLevel(kImp);
    }

    ExprPtr Binary(BinaryOp op, ExprPtr l, ExprPtr r, const Token& at) {
        auto b = MakeNode<BinaryExpr>(at);
        b->op = op;
        // literalSides marks which operands are literal constants so that Compare can choose how a
        // string meets a number; "-1" counts because ParseUnary folds it into a literal.
        if (l->IsLiteral()) b->literalSides |= kLeftLiteral;
        if (r->IsLiteral()) b->literalSides |= kRightLiteral;
        Deepen(*b, std::max(l->depth, r->depth));
        b->left = std::move(l);
        b->right = std::move(r);
        return b;
    }

    // The binary operators by precedence, loosest first. Not sits between
    // And and the comparisons; unary minus between * / and ^.
    enum Level { kImp, kEqv, kXor, kOr, kAnd, kNot, kCompare, kConcat, kAdditive, kModulo, kIntegerDivide,
                 kMultiplicative, kUnary };

    // Maps a token to the binary operator it stands for at one level; a token of any other level
    // gives nullopt, which ends that level's loop.
    static std::optional<BinaryOp> OperatorAt(int level, const Token& t) {
        switch (level) {
        case kImp: if (t.Is(Keyword::Imp)) return BinaryOp::Imp; break;
        case kEqv: if (t.Is(Keyword::Eqv)) return BinaryOp::Eqv; break;
        case kXor: if (t.Is(Keyword::Xor)) return BinaryOp::Xor; break;
        case kOr: if (t.Is(Keyword::Or)) return BinaryOp::Or; break;
        case kAnd: if (t.Is(Keyword::And)) return BinaryOp::And; break;
        case kCompare:
            if (t.Is(Keyword::Is)) return BinaryOp::Is;
            if (t.IsOp('=')) return BinaryOp::Equal;
            if (t.IsOp("<>")) return BinaryOp::NotEqual;
            if (t.IsOp('<')) return BinaryOp::Less;
            if (t.IsOp("<=")) return BinaryOp::LessEqual;
            if (t.IsOp('>')) return BinaryOp::Greater;
            if (t.IsOp(">=")) return BinaryOp::GreaterEqual;
            break;
        case kConcat: if (t.IsOp('&')) return BinaryOp::Concatenate; break;
        case kAdditive:
            if (t.IsOp('+')) return BinaryOp::Add;
            if (t.IsOp('-')) return BinaryOp::Subtract;
            break;
        case kModulo: if (t.Is(Keyword::Mod)) return BinaryOp::Modulo; break;
        case kIntegerDivide: if (t.IsOp('\\')) return BinaryOp::IntegerDivide; break;
        case kMultiplicative:
            if (t.IsOp('*')) return BinaryOp::Multiply;
            if (t.IsOp('/')) return BinaryOp::Divide;
            break;
        default: break;
        }
        return std::nullopt;
    }

    ExprPtr ParseLevel(int level) {
        if (level == kNot) return ParseNot();
        if (level == kUnary) return ParseUnary();
        ExprPtr l = ParseLevel(level + 1);
        while (const std::optional<BinaryOp> op = OperatorAt(level, Cur())) {
            const Token at = Cur();
            Advance();
            l = Binary(*op, std::move(l), ParseLevel(level + 1), at);
        }
        return l;
    }

    ExprPtr ParseNot() {
        // Not sits below the comparisons, so "Not a = b" is Not (a = b). While seed_ holds an
        // already-read operand no Not can precede it, and the chain goes straight on toward
        // ParsePostfix.
        if (!seed_ && Cur().Is(Keyword::Not)) {
            Nesting n(*this);
            const Token at = Cur();
            Advance();
            auto u = MakeNode<UnaryExpr>(at);
            u->op = UnaryOp::Not;
            u->operand = ParseNot();
            Deepen(*u, u->operand->depth);
            return u;
        }
        return ParseLevel(kNot + 1);
    }

    ExprPtr ParseUnary() {
        // The sign is read above ParsePower, so "-2 ^ 2" is -(2 ^ 2) = -4; the seed_ rule is the
        // same as for Not.
        if (!seed_ && (Cur().IsOp('-') || Cur().IsOp('+'))) {
            Nesting n(*this);
            const Token at = Cur();
            Advance();
            ExprPtr operand = ParseUnary();
            if (at.IsOp('+')) return operand;
            // Fold negative literals so that -32768 stays an Integer.
            if (auto* lit = dynamic_cast<LiteralExpr*>(operand.get()); lit && lit->value.IsNumber()) {
                try {
                    lit->value = Negate(lit->value);
                    return operand;
                } catch (const ScriptError&) {
                }
            }
            auto u = MakeNode<UnaryExpr>(at);
            u->op = UnaryOp::Negate;
            u->operand = std::move(operand);
            Deepen(*u, u->operand->depth);
            return u;
        }
        return ParsePower();
    }

    // ^ groups to the left: "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2 = 64.
    ExprPtr ParsePower() {
        ExprPtr l = ParsePostfix();
        while (Cur().IsOp('^')) {
            const Token at = Cur();
            Advance();
            l = Binary(BinaryOp::Power, std::move(l), ParsePowerOperand(), at);
        }
        return l;
    }

    // The exponent may carry its own signs, as in "2 ^ -1"; unlike in ParseUnary, a negated
    // literal here is not folded.
    ExprPtr ParsePowerOperand() {
        if (Cur().IsOp('-') || Cur().IsOp('+')) {
            Nesting n(*this);
            const Token at = Cur();
            Advance();
            ExprPtr operand = ParsePowerOperand();
            if (at.IsOp('+')) return operand;
            auto u = MakeNode<UnaryExpr>(at);
            u->op = UnaryOp::Negate;
            u->operand = std::move(operand);
            Deepen(*u, u->operand->depth);
            return u;
        }
        return ParsePostfix();
    }

    // The node waits in pendingName_ until the caller moves it out as its result, while its raw
    // pointer stays in the scope's list for Bind. ParseConstantValue pops that pointer again when
    // it discards the node.
    NameExpr* NewName(const Token& at, const QString& name) {
        auto n = MakeNode<NameExpr>(at);
        n->name = name;
        n->key = name.toLower();
        NameExpr* raw = n.get();
        scope_->names.push_back(raw);
        pendingName_ = std::move(n);
        return raw;
    }

    ExprPtr ParsePrimary() {
        const Token at = Cur();
        switch (at.kind) {
        case TokenKind::Number:
        case TokenKind::Date: {
            Advance();
            auto lit = MakeNode<LiteralExpr>(at);
            lit->value = at.value;
            return lit;
        }
        case TokenKind::String: {
            Advance();
            auto lit = MakeNode<LiteralExpr>(at);
            lit->value = Variant(at.text);
            return lit;
        }
        case TokenKind::Operator:
            if (at.IsOp('(')) {
                Nesting n(*this);
                Advance();
                auto p = MakeNode<ParenExpr>(at);
                p->inner = ParseExpression();
                Deepen(*p, p->inner->depth);
                ExpectOp(')', ScriptError::ExpectedRightParen);
                return p;
            }
            if (at.IsOp('.')) return ParseWithMember();
            Fail(ScriptError::ExpectedExpression);
        case TokenKind::Name:
            switch (at.keyword) {
            case Keyword::True:
            case Keyword::False: {
                Advance();
                auto lit = MakeNode<LiteralExpr>(at);
                lit->value = Variant::Boolean(at.keyword == Keyword::True);
                return lit;
            }
            case Keyword::Empty: {
                Advance();
                return MakeNode<LiteralExpr>(at);
            }
            case Keyword::Null: {
                Advance();
                auto lit = MakeNode<LiteralExpr>(at);
                lit->value = Variant::Null();
                return lit;
            }
            case Keyword::Nothing: {
                Advance();
                auto lit = MakeNode<LiteralExpr>(at);
                lit->value = Variant::Nothing();
                return lit;
            }
            case Keyword::Me: {
                // Me is allowed in a class method, and in code compiled inside one, whose outer_
                // has an owning class.
                if (!scope_->cls && !(outer_ && outer_->owner)) Fail(ScriptError::InvalidUseOfMe);
                Advance();
                return MakeNode<MeExpr>(at);
            }
            case Keyword::New: {
                Advance();
                auto n = MakeNode<NewExpr>(at);
                n->className = ExpectName();
                n->classKey = n->className.toLower();
                return n;
            }
            default:
                break;
            }
            // Any other reserved keyword cannot begin an expression.
            if (IsReserved(at.keyword)) Fail(ScriptError::ExpectedExpression);
            Advance();
            NewName(at, at.text);
            return std::move(pendingName_);
        default:
            Fail(ScriptError::ExpectedExpression);
        }
    }

    // A leading "." refers to the object of the innermost With, held in that With's slot; outside
    // any With it is an error.
    ExprPtr ParseWithMember() {
        const Token at = Cur();
        if (withSlots_.empty()) Fail(ScriptError::InvalidOrUnqualifiedReference);
        Advance();
        auto m = MakeNode<MemberExpr>(at);
        m->withSlot = withSlots_.back();
        m->name = ParseMemberName();
        return m;
    }

    // Unlike ExpectName, this accepts any name token, keywords included, so "obj.End" is a valid
    // member.
    QString ParseMemberName() {
        if (Cur().kind != TokenKind::Name) Fail(ScriptError::ExpectedIdentifier);
        QString name = Cur().text;
        Advance();
        return name;
    }

    // (a, , b): the arguments of a call; the "(" is the current token.
    ExprList ParseArgumentList() {
        // An empty position becomes a null entry: "(a, , b)" gives a, null, b and "(a,)" gives a,
        // null, while "()" gives no arguments at all.
        Nesting n(*this);
        ExprList args;
        Advance();
        if (AcceptOp(')')) return args;
        while (true) {
            if (Cur().IsOp(',') || Cur().IsOp(')'))
                args.push_back(nullptr);
            else
                args.push_back(ParseExpression());
            if (AcceptOp(')')) return args;
            ExpectOp(',', ScriptError::ExpectedRightParen);
        }
    }

    ExprPtr ParsePostfix() {
        ExprPtr e;
        // seed_ is an operand ParseSimpleStatement has already read; it takes the place of a
        // primary so that postfix suffixes can still follow it.
        if (seed_) {
            e = std::move(seed_);
        } else {
            e = ParsePrimary();
        }
        int depth = 0;
        while (true) {
            // Caps the number of member and call suffixes on one operand, since each adds a level
            // to the tree.
            if (++depth > kMaxNesting) Fail(ScriptError::OutOfStackSpace);
            // A dot directly after the operand starts a member access. With a space before it, as
            // in "Foo .x" inside a With, the postfix chain ends and the dot later begins an
            // argument.
            if (Cur().IsOp('.') && !Cur().spaceBefore) {
                const Token at = Cur();
                Advance();
                auto m = MakeNode<MemberExpr>(at);
                Deepen(*m, e->depth);
                m->object = std::move(e);
                m->name = ParseMemberName();
                e = std::move(m);
            } else if (Cur().IsOp('(') && !suppressCallParen_) {
                const Token at = Cur();
                auto c = MakeNode<CallExpr>(at);
                // The call takes the callee's position rather than that of the "(".
                c->line = e->line;
                c->column = e->column;
                c->args = ParseArgumentList();
                int deepest = e->depth;
                for (const ExprPtr& a : c->args)
                    if (a) deepest = std::max(deepest, a->depth);
                // The call's depth is one more than the deepest of callee and arguments; null
                // arguments are skipped.
                Deepen(*c, deepest);
                c->target = std::move(e);
                e = std::move(c);
            } else {
                return e;
            }
        }
    }

    // ---- statements -----------------------------------------------------
    bool IsBlockEnd() const {
        // Words that close an enclosing block; ParseBlock stops at them and leaves them for the
        // construct that opened the block.
        const Token& t = Cur();
        if (t.kind == TokenKind::End) return true;
        if (t.kind != TokenKind::Name) return false;
        switch (t.keyword) {
        case Keyword::End:
        case Keyword::Else:
        case Keyword::ElseIf:
        case Keyword::Case:
        case Keyword::Loop:
        case Keyword::Next:
        case Keyword::Wend:
            return true;
        default:
            return false;
        }
    }

    // A block runs until a closing word or the end of input, and each statement in it must be
    // followed by a statement end.
    Block ParseBlock(bool topLevel = false) {
        Nesting n(*this);
        Block block;
        while (true) {
            SkipLineEnds();
            if (IsBlockEnd()) {
                // "End" of a procedure or class at the top level is an error
                // the caller reports; "End If" and so on end this block.
                if (topLevel && Cur().kind != TokenKind::End) FailUnexpected();
                return block;
            }
            ParseStatement(block, topLevel);
            if (!Cur().IsStatementEnd()) Fail(ScriptError::ExpectedEndOfStatement);
        }
    }

    void ParseStatement(Block& block, bool topLevel) {
        const Token at = Cur();
        // A statement starts with a name or keyword token, or with "." for a member of the current
        // With.
        if (at.kind != TokenKind::Name && !at.IsOp('.')) Fail(ScriptError::ExpectedStatement);
        switch (at.keyword) {
        case Keyword::Dim:
            Advance();
            ParseDeclarations(true);
            return;
        case Keyword::Public:
        case Keyword::Private: {
            // Public and Private are accepted here only at the top level; inside a class body
            // ParseClass reads them itself.
            if (!topLevel) Fail(ScriptError::ExpectedStatement);
            Advance();
            const bool isPublic = at.keyword == Keyword::Public;
            if (Cur().Is(Keyword::Sub) || Cur().Is(Keyword::Function) || Cur().Is(Keyword::Property) ||
                Cur().Is(Keyword::Default)) {
                ParseProcedure(isPublic, nullptr);
                return;
            }
            if (Cur().Is(Keyword::Const)) {
                Advance();
                ParseConst();
                return;
            }
            ParseDeclarations(true);
            return;
        }
        case Keyword::Const:
            Advance();
            ParseConst();
            return;
        case Keyword::Sub:
        case Keyword::Function:
            // Sub and Function may only be declared at the top level, never inside another block.
            if (!topLevel) Fail(ScriptError::ExpectedStatement);
            ParseProcedure(true, nullptr);
            return;
        case Keyword::Property:
            Fail(ScriptError::MustBeDefinedInsideClass);
        case Keyword::Class:
            // Classes are only allowed at the top level when compiling in Global mode.
            if (!topLevel || mode_ != CompileMode::Global) Fail(ScriptError::ExpectedStatement);
            ParseClass();
            return;
        case Keyword::Option:
            Advance();
            Expect(Keyword::Explicit, ScriptError::ExpectedStatement);
            // Bind reads this flag when a scope ends, so procedures that end before Option
            // Explicit appears are bound without it.
            unit_->optionExplicit = true;
            return;
        case Keyword::ReDim:
            block.push_back(ParseReDim());
            return;
        case Keyword::Erase: {
            Advance();
            auto s = MakeNode<EraseStmt>(at);
            do {
                s->targets.push_back(ParseTargetName());
            } while (AcceptOp(','));
            block.push_back(std::move(s));
            return;
        }
        case Keyword::If:
            block.push_back(ParseIf());
            return;
        case Keyword::Select:
            block.push_back(ParseSelect());
            return;
        case Keyword::For:
            block.push_back(ParseFor());
            return;
        case Keyword::Do:
            block.push_back(ParseDo());
            return;
        case Keyword::While: {
            // While ... Wend becomes a DoStmt with its condition at the top; it counts as an open
            // loop for Exit Do and Exit For.
            Advance();
            auto s = MakeNode<DoStmt>(at);
            s->condition = ParseExpression();
            ExpectStatementEnd();
            ++loops_;
            s->body = ParseBlock();
            --loops_;
            Expect(Keyword::Wend, ScriptError::ExpectedWend);
            block.push_back(std::move(s));
            return;
        }
        case Keyword::With: {
            Advance();
            auto s = MakeNode<WithStmt>(at);
            s->object = ParseExpression();
            ExpectStatementEnd();
            // The With object gets its own slot, and nested Withs push onto withSlots_ so that a
            // leading "." always uses the innermost one.
            s->slot = AllocSlot();
            withSlots_.push_back(s->slot);
            s->body = ParseBlock();
            withSlots_.pop_back();
            Expect(Keyword::End, ScriptError::ExpectedEnd);
            Expect(Keyword::With, ScriptError::ExpectedWith);
            block.push_back(std::move(s));
            return;
        }
        case Keyword::Exit:
            block.push_back(ParseExit());
            return;
        case Keyword::On: {
            Advance();
            Expect(Keyword::Error, ScriptError::SyntaxError);
            auto s = MakeNode<OnErrorStmt>(at);
            // Only "On Error Resume Next" and "On Error GoTo 0" are accepted; GoTo needs the
            // Integer literal 0, and anything else is a Syntax error.
            if (Accept(Keyword::Resume)) {
                Expect(Keyword::Next, ScriptError::SyntaxError);
                s->resumeNext = true;
            } else if (Accept(Keyword::GoTo)) {
                if (Cur().kind != TokenKind::Number || Cur().value.Type() != VarType::Integer ||
                    Cur().value.AsInteger() != 0)
                    Fail(ScriptError::SyntaxError);
                Advance();
            } else {
                Fail(ScriptError::SyntaxError);
            }
            block.push_back(std::move(s));
            return;
        }
        case Keyword::Stop:
            // Stop is parsed and dropped, adding no statement.
            Advance();
            return;
        case Keyword::Call: {
            Advance();
            auto s = MakeNode<CallStmt>(at);
            ExprPtr e = ParsePostfix();
            // Call needs a name, member or call after it, otherwise Expected identifier is raised
            // at the Call keyword.
            if (!dynamic_cast<NameExpr*>(e.get()) && !dynamic_cast<MemberExpr*>(e.get()) &&
                !dynamic_cast<CallExpr*>(e.get()))
                Fail(ScriptError::ExpectedIdentifier, at);
            s->call = std::move(e);
            block.push_back(std::move(s));
            return;
        }
        case Keyword::Set:
        case Keyword::Let: {
            Advance();
            auto s = MakeNode<AssignStmt>(at);
            // Set and Let both become AssignStmt; the set flag records which keyword was written.
            s->set = at.keyword == Keyword::Set;
            s->target = ParsePostfix();
            ExpectOp('=', ScriptError::ExpectedEquals);
            s->value = ParseExpression();
            block.push_back(std::move(s));
            return;
        }
        case Keyword::End:
        case Keyword::Else:
        case Keyword::ElseIf:
        case Keyword::Loop:
        case Keyword::Next:
        case Keyword::Wend:
        case Keyword::Case:
            // These words can only close a block, so meeting one as a statement gives the message
            // FailUnexpected picks.
            FailUnexpected();
        default:
            break;
        }
        // Me is let through although reserved, so that "Me.x = 1" parses as a simple statement.
        if (at.kind == TokenKind::Name && IsReserved(at.keyword) && at.keyword != Keyword::Me)
            Fail(ScriptError::ExpectedStatement);
        block.push_back(ParseSimpleStatement());
    }

    // An assignment or a call.
    StmtPtr ParseSimpleStatement() {
        // Assignments and calls both begin with a postfix expression; the token after it decides
        // which one this is.
        const Token at = Cur();
        ExprPtr target = ParsePostfix();
        if (Cur().IsOp('=')) {
            Advance();
            auto s = MakeNode<AssignStmt>(at);
            s->value = ParseExpression();
            s->target = std::move(target);
            // "s = s & x" appends in place.
            if (auto* name = dynamic_cast<NameExpr*>(s->target.get())) {
                if (auto* b = dynamic_cast<BinaryExpr*>(s->value.get()); b && b->op == BinaryOp::Concatenate) {
                    if (auto* left = dynamic_cast<NameExpr*>(b->left.get()); left && left->key == name->key)
                        s->appendRight = b->right.get();
                }
            }
            return s;
        }
        auto s = MakeNode<CallStmt>(at);
        if (!dynamic_cast<NameExpr*>(target.get()) && !dynamic_cast<MemberExpr*>(target.get()) &&
            !dynamic_cast<CallExpr*>(target.get()))
            Fail(ScriptError::ExpectedStatement, at);
        if (AtStatementEnd()) {
            // "Foo(x)" passes x by value; "Foo(x, y)" is an error.
            if (auto* c = dynamic_cast<CallExpr*>(target.get())) {
                // A call target that is itself a call, as in "f(1)(2, 3)", is excepted from this
                // error.
                if (c->args.size() > 1 && !dynamic_cast<CallExpr*>(c->target.get()))
                    Fail(ScriptError::CannotUseParenthesesCallingSub, at);
                // The lone argument is wrapped in a ParenExpr at its own position, one level
                // deeper than it.
                if (c->args.size() == 1 && c->args[0]) {
                    auto p = std::make_unique<ParenExpr>();
                    p->line = c->args[0]->line;
                    p->column = c->args[0]->column;
                    p->inner = std::move(c->args[0]);
                    p->depth = p->inner->depth + 1;
                    c->args[0] = std::move(p);
                }
            }
            s->call = std::move(target);
            return s;
        }
        // Arguments without parentheses: "Foo a, b". When the callee was
        // followed by "(x)" and more follows ("Foo (x) + 1, y"), that
        // parenthesis began the first argument.
        auto call = MakeNode<CallExpr>(at);
        // The parenthesised argument is moved into a ParenExpr and set as seed_, and the callee
        // becomes the new call's target. ParseExpression then resumes with that seed as its first
        // operand, e.g. reading "(x) + 1" as the first argument.
        if (auto* c = dynamic_cast<CallExpr*>(target.get()); c && c->args.size() == 1 && c->args[0]) {
            auto p = std::make_unique<ParenExpr>();
            p->line = c->args[0]->line;
            p->column = c->args[0]->column;
            p->inner = std::move(c->args[0]);
            p->depth = p->inner->depth + 1;
            call->target = std::move(c->target);
            seed_ = std::move(p);
            call->args.push_back(ParseExpression());
            // The seed must have been taken as the first operand; one left over is a Syntax error.
            if (seed_) Fail(ScriptError::SyntaxError);
            if (!AcceptOp(',')) {
                ExpectStatementEnd();
                s->call = std::move(call);
                return s;
            }
        } else if (dynamic_cast<CallExpr*>(target.get())) {
            // A call with no, several or empty arguments followed by more text, as in "Foo() x",
            // cannot be re-read this way.
            Fail(ScriptError::ExpectedEndOfStatement);
        } else {
            call->target = std::move(target);
        }
        while (true) {
            // Empty positions become null arguments: "Foo a, , b" gives a, null, b.
            if (Cur().IsOp(',') || AtStatementEnd())
                call->args.push_back(nullptr);
            else
                call->args.push_back(ParseExpression());
            if (!AcceptOp(',')) break;
        }
        ExpectStatementEnd();
        s->call = std::move(call);
        return s;
    }

    // Accepts a plain name only, with no member or index, and registers it for binding like any
    // other name.
    ExprPtr ParseTargetName() {
        const Token at = Cur();
        const QString name = ExpectName();
        NewName(at, name);
        return std::move(pendingName_);
    }

    std::vector<int32_t> ParseConstantBounds() {
        std::vector<int32_t> bounds;
        Advance(); // (
        if (AcceptOp(')')) return bounds;
        while (true) {
            // Each bound is a literal number with an optional minus sign; a Double bound is
            // truncated by the cast, so 2.7 becomes 2.
            bool negative = AcceptOp('-');
            if (Cur().kind != TokenKind::Number) Fail(ScriptError::ExpectedIntegerConstant);
            double v = 0;
            const Variant& n = Cur().value;
            if (n.Type() == VarType::Integer) v = n.AsInteger();
            else if (n.Type() == VarType::Long) v = n.AsLong();
            else v = n.AsDouble();
            if (negative) v = -v;
            // -1 is the lowest bound accepted: anything lower is Subscript out of range, and
            // anything above 2147483646 is Out of memory.
            if (v < -1) Fail(ScriptError::SubscriptOutOfRange);
            if (v > 2147483646.0) Fail(ScriptError::OutOfMemory);
            bounds.push_back(static_cast<int32_t>(v));
            Advance();
            if (AcceptOp(')')) return bounds;
            ExpectOp(',', ScriptError::ExpectedRightParen);
        }
    }

    // Dim a, b(3), c()
    void ParseDeclarations(bool allowArrays) {
        while (true) {
            const Token at = Cur();
            const QString name = ExpectName();
            std::vector<int32_t> bounds;
            bool isArray = false;
            if (allowArrays && Cur().IsOp('(')) {
                isArray = true;
                bounds = ParseConstantBounds();
            }
            Declare(at, name, isArray, bounds);
            if (!AcceptOp(',')) break;
        }
    }

    // In a procedure each name gets a new slot and must not repeat a parameter, local, constant or
    // the function's own name. An array with bounds is recorded as fixed, and "a()" as an array
    // without bounds.
    void Declare(const Token& at, const QString& name, bool isArray, const std::vector<int32_t>& bounds) {
        const QString key = name.toLower();
        if (scope_->proc) {
            if (scope_->locals.contains(key) || scope_->constants.contains(key))
                Fail(ScriptError::NameRedefined, at);
            const int slot = AllocSlot();
            scope_->locals.insert(key, slot);
            if (isArray && !bounds.empty()) {
                scope_->fixedArrays.insert(key);
                scope_->proc->arrays.push_back({slot, name, bounds});
            } else if (isArray) {
                scope_->proc->arrays.push_back({slot, name, {}});
            }
            return;
        }
        // Outside procedures (also in Execute inside one) a Dim declares a global.
        for (const GlobalDecl& other : unit_->globals)
            if (other.name.toLower() == key) Fail(ScriptError::NameRedefined, at);
        GlobalDecl d;
        d.name = name;
        d.isArray = isArray;
        d.upperBounds = bounds;
        unit_->globals.push_back(std::move(d));
    }

    // The value must be a literal, a parenthesised literal, or the name of a constant already
    // known in this scope, the unit or the built-in table, as in "Const b = a".
    Variant ParseConstantValue() {
        const Token at = Cur();
        ExprPtr e = ParseExpression();
        if (auto* lit = dynamic_cast<LiteralExpr*>(e.get())) return lit->value;
        if (auto* paren = dynamic_cast<ParenExpr*>(e.get()))
            if (auto* lit = dynamic_cast<LiteralExpr*>(paren->inner.get())) return lit->value;
        if (auto* name = dynamic_cast<NameExpr*>(e.get())) {
            // The NameExpr registered while reading is removed from the scope's list, because e is
            // destroyed on return and Bind must not reach it.
            scope_->names.pop_back();
            if (scope_->constants.contains(name->key)) return scope_->constants.value(name->key);
            for (const auto& [n, v] : unit_->constants)
                if (n.toLower() == name->key) return v;
            if (const Variant* c = BuiltinTable::Standard().FindConstant(name->key)) return *c;
        }
        Fail(ScriptError::ExpectedLiteralConstant, at);
    }

    // In a procedure a constant must not repeat a local or constant. Elsewhere, including class
    // bodies, which leave scope_ at the global scope, it also goes into the unit's list, where
    // later Const values can find it.
    void ParseConst() {
        while (true) {
            const Token at = Cur();
            const QString name = ExpectName();
            ExpectOp('=', ScriptError::ExpectedEquals);
            Variant value = ParseConstantValue();
            const QString key = name.toLower();
            if (scope_->proc) {
                if (scope_->locals.contains(key) || scope_->constants.contains(key))
                    Fail(ScriptError::NameRedefined, at);
                scope_->constants.insert(key, value);
            } else {
                scope_->constants.insert(key, value);
                unit_->constants.emplace_back(name, value);
            }
            if (!AcceptOp(',')) break;
        }
    }

    StmtPtr ParseReDim() {
        auto s = MakeNode<ReDimStmt>(Cur());
        Advance();
        s->preserve = Accept(Keyword::Preserve);
        while (true) {
            ReDimStmt::Item item;
            const Token at = Cur();
            // suppressCallParen_ stops ParsePostfix before the "(", so the bounds are read below
            // as an argument list.
            suppressCallParen_ = true;
            ExprPtr target = ParsePostfix();
            suppressCallParen_ = false;
            if (auto* name = dynamic_cast<NameExpr*>(target.get())) {
                // ReDim declares the name in a procedure when nothing else does.
                if (scope_->proc && !scope_->locals.contains(name->key) && !scope_->constants.contains(name->key) &&
                    !(scope_->cls && scope_->cls->memberIds.contains(name->key)))
                    scope_->locals.insert(name->key, AllocSlot());
            } else if (!dynamic_cast<MemberExpr*>(target.get())) {
                Fail(ScriptError::ExpectedIdentifier, at);
            }
            if (!Cur().IsOp('(')) Fail(ScriptError::ExpectedLeftParen);
            item.bounds = ParseArgumentList();
            for (const ExprPtr& b : item.bounds)
                if (!b) Fail(ScriptError::ExpectedExpression);
            item.target = std::move(target);
            s->items.push_back(std::move(item));
            if (!AcceptOp(',')) break;
        }
        return s;
    }

    StmtPtr ParseIf() {
        const Token at = Cur();
        Advance();
        auto s = MakeNode<IfStmt>(at);
        ExprPtr cond = ParseExpression();
        Expect(Keyword::Then, ScriptError::ExpectedThen);
        // Anything but a line end or the end of input after Then, a colon included, makes this a
        // single-line If.
        if (Cur().kind != TokenKind::LineEnd && Cur().kind != TokenKind::End) {
            // Single-line If: statements up to the end of the line.
            Block then = ParseInlineStatements();
            s->branches.emplace_back(std::move(cond), std::move(then));
            // An Else goes to the innermost single-line If: in "If a Then If b Then x Else y" the
            // inner If takes it.
            if (Accept(Keyword::Else)) s->elseBlock = ParseInlineStatements();
            // "End If" may end a single-line If.
            if (Cur().Is(Keyword::End) && Peek().Is(Keyword::If)) {
                Advance();
                Advance();
            }
            return s;
        }
        Block then = ParseBlock();
        s->branches.emplace_back(std::move(cond), std::move(then));
        while (true) {
            if (Accept(Keyword::ElseIf)) {
                ExprPtr c = ParseExpression();
                Expect(Keyword::Then, ScriptError::ExpectedThen);
                Block b;
                // After ElseIf ... Then, statements on the same line are read first, and the
                // following lines of the block are appended to the same branch.
                if (Cur().kind != TokenKind::LineEnd && Cur().kind != TokenKind::Colon)
                    b = ParseInlineStatements();
                Block rest = ParseBlock();
                for (auto& st : rest) b.push_back(std::move(st));
                s->branches.emplace_back(std::move(c), std::move(b));
                continue;
            }
            if (Accept(Keyword::Else)) {
                s->elseBlock = ParseBlock();
                Expect(Keyword::End, ScriptError::ExpectedEnd);
                Expect(Keyword::If, ScriptError::ExpectedIf);
                return s;
            }
            Expect(Keyword::End, ScriptError::ExpectedEnd);
            Expect(Keyword::If, ScriptError::ExpectedIf);
            return s;
        }
    }

    // Raising inlineIf_ lets Else end statements; reading stops at a line end, the end of input,
    // Else or "End If".
    Block ParseInlineStatements() {
        Nesting n(*this);
        Block b;
        ++inlineIf_;
        while (true) {
            while (Cur().kind == TokenKind::Colon) Advance();
            if (Cur().kind == TokenKind::LineEnd || Cur().kind == TokenKind::End || Cur().Is(Keyword::Else) ||
                (Cur().Is(Keyword::End) && Peek().Is(Keyword::If)))
                break;
            ParseStatement(b, false);
            if (!AtStatementEnd()) Fail(ScriptError::ExpectedEndOfStatement);
        }
        --inlineIf_;
        return b;
    }

    StmtPtr ParseSelect() {
        const Token at = Cur();
        Advance();
        Expect(Keyword::Case, ScriptError::ExpectedCase);
        auto s = MakeNode<SelectStmt>(at);
        s->subject = ParseExpression();
        ExpectStatementEnd();
        SkipLineEnds();
        bool sawElse = false;
        // Case Else must be the last Case; any Case after it raises Expected end.
        while (Accept(Keyword::Case)) {
            if (sawElse) Fail(ScriptError::ExpectedEnd);
            SelectStmt::Case c;
            if (Accept(Keyword::Else)) {
                sawElse = true;
            } else {
                do {
                    c.values.push_back(ParseExpression());
                } while (AcceptOp(','));
            }
            if (!Cur().IsStatementEnd()) Fail(ScriptError::ExpectedEndOfStatement);
            c.body = ParseBlock();
            s->cases.push_back(std::move(c));
        }
        Expect(Keyword::End, ScriptError::ExpectedEnd);
        Expect(Keyword::Select, ScriptError::ExpectedSelect);
        return s;
    }

    StmtPtr ParseFor() {
        const Token at = Cur();
        Advance();
        if (Accept(Keyword::Each)) {
            auto s = MakeNode<ForEachStmt>(at);
            s->variable = ParseTargetName();
            Expect(Keyword::In, ScriptError::ExpectedIn);
            s->collection = ParseExpression();
            ExpectStatementEnd();
            ++loops_;
            s->body = ParseBlock();
            --loops_;
            Expect(Keyword::Next, ScriptError::ExpectedNext);
            return s;
        }
        auto s = MakeNode<ForStmt>(at);
        // The control variable must be a plain name; a reserved keyword raises Invalid for loop
        // control variable.
        if (Cur().kind != TokenKind::Name || IsReserved(Cur().keyword)) Fail(ScriptError::InvalidForControlVariable);
        s->variable = ParseTargetName();
        ExpectOp('=', ScriptError::ExpectedEquals);
        s->from = ParseExpression();
        Expect(Keyword::To, ScriptError::ExpectedTo);
        s->to = ParseExpression();
        if (Accept(Keyword::Step)) s->step = ParseExpression();
        ExpectStatementEnd();
        ++loops_;
        s->body = ParseBlock();
        --loops_;
        // A name after Next is skipped without checking that it matches the loop variable.
        Expect(Keyword::Next, ScriptError::ExpectedNext);
        // Tolerated: "Next i".
        if (Cur().kind == TokenKind::Name && !IsReserved(Cur().keyword)) Advance();
        return s;
    }

    StmtPtr ParseDo() {
        const Token at = Cur();
        Advance();
        auto s = MakeNode<DoStmt>(at);
        // The condition may follow Do or Loop but not both; a Do with neither has a null
        // condition.
        if (Cur().Is(Keyword::While) || Cur().Is(Keyword::Until)) {
            s->until = Cur().Is(Keyword::Until);
            Advance();
            s->condition = ParseExpression();
        }
        if (!Cur().IsStatementEnd()) Fail(ScriptError::ExpectedWhileUntilOrEndOfStatement);
        ++loops_;
        s->body = ParseBlock();
        --loops_;
        Expect(Keyword::Loop, ScriptError::ExpectedLoop);
        if (Cur().Is(Keyword::While) || Cur().Is(Keyword::Until)) {
            if (s->condition) Fail(ScriptError::ExpectedEndOfStatement);
            s->until = Cur().Is(Keyword::Until);
            s->testAtEnd = true;
            Advance();
            s->condition = ParseExpression();
        }
        return s;
    }

    StmtPtr ParseExit() {
        const Token at = Cur();
        Advance();
        auto s = MakeNode<ExitStmt>(at);
        // Exit Sub, Exit Function and Exit Property must match the kind of the enclosing
        // procedure; in global code they raise Invalid exit.
        const Procedure* p = scope_->proc;
        switch (Cur().keyword) {
        case Keyword::Do: s->flow = Flow::ExitDo; break;
        case Keyword::For: s->flow = Flow::ExitFor; break;
        case Keyword::Sub:
            if (!p || p->kind != ProcedureKind::Sub) Fail(ScriptError::InvalidExit);
            s->flow = Flow::ExitProcedure;
            break;
        case Keyword::Function:
            if (!p || p->kind != ProcedureKind::Function) Fail(ScriptError::InvalidExit);
            s->flow = Flow::ExitProcedure;
            break;
        case Keyword::Property:
            if (!p || (p->kind != ProcedureKind::PropertyGet && p->kind != ProcedureKind::PropertyLet &&
                       p->kind != ProcedureKind::PropertySet))
                Fail(ScriptError::InvalidExit);
            s->flow = Flow::ExitProcedure;
            break;
        default:
            Fail(ScriptError::SyntaxError);
        }
        // loops_ counts open loops of every kind, so Exit For inside a Do ... Loop passes here. It
        // is zero in global code outside loops and at the start of each procedure body.
        if ((s->flow == Flow::ExitDo || s->flow == Flow::ExitFor) && loops_ == 0) Fail(ScriptError::InvalidExit);
        Advance();
        return s;
    }

    // ---- procedures and classes -----------------------------------------
    // [Public [Default] | Private] Sub|Function|Property Get|Let|Set Name(params) ... End ...
    void ParseProcedure(bool isPublic, ClassDef* cls) {
        // Default is only valid in a class, only with Public, and only on a Sub, Function or
        // Property Get.
        const Token start = Cur();
        bool isDefault = false;
        if (Accept(Keyword::Default)) {
            if (!cls) Fail(ScriptError::SyntaxError, start);
            if (!isPublic) Fail(ScriptError::DefaultMustBePublic, start);
            isDefault = true;
        }
        auto proc = std::make_unique<Procedure>();
        proc->line = Cur().line;
        proc->unit = unit_.Get();
        proc->owner = cls;
        proc->isPublic = isPublic;
        proc->isDefault = isDefault;
        Keyword endWord;
        if (Accept(Keyword::Sub)) {
            proc->kind = ProcedureKind::Sub;
            endWord = Keyword::Sub;
        } else if (Accept(Keyword::Function)) {
            proc->kind = ProcedureKind::Function;
            endWord = Keyword::Function;
        } else if (Accept(Keyword::Property)) {
            if (!cls) Fail(ScriptError::MustBeDefinedInsideClass, start);
            endWord = Keyword::Property;
            if (Accept(Keyword::Get)) proc->kind = ProcedureKind::PropertyGet;
            else if (Accept(Keyword::Let)) proc->kind = ProcedureKind::PropertyLet;
            else if (Accept(Keyword::Set)) proc->kind = ProcedureKind::PropertySet;
            else Fail(ScriptError::ExpectedLetSetOrGet);
        } else {
            Fail(ScriptError::SyntaxError);
        }
        if (isDefault && proc->kind != ProcedureKind::PropertyGet && proc->kind != ProcedureKind::Function &&
            proc->kind != ProcedureKind::Sub)
            Fail(ScriptError::DefaultOnlyOnPropertyGet, start);
        const Token nameToken = Cur();
        proc->name = ExpectName();
        Scope scope;
        scope.proc = proc.get();
        scope.cls = cls;
        scope.slotCounter = &proc->slotCount;
        if (Cur().IsOp('(')) {
            Advance();
            if (!AcceptOp(')')) {
                while (true) {
                    Parameter p;
                    // Without ByVal the parameter keeps Parameter's default byRef value; the
                    // parentheses of an array parameter "a()" are consumed and record nothing.
                    if (Accept(Keyword::ByVal)) p.byRef = false;
                    else Accept(Keyword::ByRef);
                    const Token pt = Cur();
                    p.name = ExpectName();
                    if (Cur().IsOp('(')) {
                        Advance();
                        ExpectOp(')', ScriptError::ExpectedRightParen);
                    }
                    const QString key = p.name.toLower();
                    if (scope.locals.contains(key)) Fail(ScriptError::NameRedefined, pt);
                    // Parameters take the first slots in order, 0, 1, 2 and so on, from the
                    // procedure's own slotCount.
                    scope.locals.insert(key, proc->slotCount++);
                    proc->params.push_back(std::move(p));
                    if (AcceptOp(')')) break;
                    ExpectOp(',', ScriptError::ExpectedRightParen);
                }
            }
        }
        // Property Let and Property Set need at least one parameter.
        if ((proc->kind == ProcedureKind::PropertyLet || proc->kind == ProcedureKind::PropertySet) &&
            proc->params.empty())
            Fail(ScriptError::PropertyLetSetNeedsArgument, nameToken);
        if (proc->kind == ProcedureKind::Function || proc->kind == ProcedureKind::PropertyGet) {
            // Function and Property Get get a return slot right after the parameters, so with two
            // parameters it is slot 2; the procedure name maps to it unless a parameter already
            // uses that name.
            proc->returnSlot = proc->slotCount++;
            const QString key = proc->name.toLower();
            if (!scope.locals.contains(key)) scope.locals.insert(key, proc->returnSlot);
        }
        ExpectStatementEnd();
        // The body starts with no enclosing With or loop; the previous scope, With stack and loop
        // count are restored after End.
        Scope* saved = scope_;
        const auto savedWith = std::move(withSlots_);
        withSlots_.clear();
        const int savedLoops = loops_;
        loops_ = 0;
        scope_ = &scope;
        proc->body = ParseBlock();
        Expect(Keyword::End, ScriptError::ExpectedEnd);
        if (!Accept(endWord)) {
            Fail(endWord == Keyword::Sub        ? ScriptError::ExpectedSub
                 : endWord == Keyword::Function ? ScriptError::ExpectedFunction
                                                : ScriptError::ExpectedProperty);
        }
        scope_ = saved;
        withSlots_ = savedWith;
        loops_ = savedLoops;
        scope.fixedArrays.unite(QSet<QString>());
        proc->locals = scope.locals;
        // Class methods are bound only after End Class, so they can use fields and methods
        // declared later in the class. Global procedures are bound at once, and their names must
        // be unique among global procedures.
        if (cls) {
            pendingClassScopes_.push_back(std::move(scope));
            AddClassProcedure(*cls, std::move(proc), start);
        } else {
            Bind(scope);
            const QString key = proc->name.toLower();
            for (const auto& other : unit_->procedures)
                if (other->name.toLower() == key) Fail(ScriptError::NameRedefined, nameToken);
            unit_->procedures.push_back(std::move(proc));
        }
    }

    // Member ids are 1-based positions in cls.members, so 0 from memberIds.value means no member
    // yet. A Property Get, Let and Set may share one member, but a Sub or Function, or any
    // procedure named like a field, may not.
    void AddClassProcedure(ClassDef& cls, std::unique_ptr<Procedure> proc, const Token& at) {
        const QString key = proc->name.toLower();
        int id = cls.memberIds.value(key, 0);
        if (id == 0) {
            ClassMember m;
            m.name = proc->name;
            m.isPublic = proc->isPublic;
            cls.members.push_back(m);
            id = static_cast<int>(cls.members.size());
            cls.memberIds.insert(key, id);
        }
        ClassMember& m = cls.members[id - 1];
        const Procedure* raw = proc.get();
        auto clash = [&](bool taken) {
            if (taken) Fail(ScriptError::NameRedefined, at);
        };
        clash(m.field >= 0);
        switch (proc->kind) {
        case ProcedureKind::Sub:
        case ProcedureKind::Function:
            clash(m.method || m.get || m.let || m.set);
            m.method = raw;
            break;
        case ProcedureKind::PropertyGet:
            clash(m.method || m.get);
            m.get = raw;
            break;
        case ProcedureKind::PropertyLet:
            clash(m.method || m.let);
            m.let = raw;
            break;
        case ProcedureKind::PropertySet:
            clash(m.method || m.set);
            m.set = raw;
            break;
        }
        // A member is public when any of its accessors is public.
        if (proc->isPublic) m.isPublic = true;
        if (proc->isDefault) {
            // Only one member of a class may be the default.
            if (cls.defaultMember != kNoMember && cls.defaultMember != id) Fail(ScriptError::MultipleDefaults, at);
            cls.defaultMember = id;
        }
        // Class_Initialize and Class_Terminate may take no arguments, and only a Sub with one of
        // these names becomes the class's hook.
        if (key == QLatin1String("class_initialize") || key == QLatin1String("class_terminate")) {
            if (!proc->params.empty()) Fail(ScriptError::InitializeOrTerminateWithArguments, at);
            if (proc->kind == ProcedureKind::Sub) {
                if (key == QLatin1String("class_initialize")) cls.initialize = raw;
                else cls.terminate = raw;
            }
        }
        // The class owns each procedure; the member and hook fields hold raw pointers into this
        // list.
        cls.procedures.push_back(std::move(proc));
    }

    // A class body holds procedures, fields declared with Dim, Public or Private, and Const lines;
    // any other line raises Expected statement.
    void ParseClass() {
        const Token at = Cur();
        Advance();
        auto cls = std::make_unique<ClassDef>();
        cls->unit = unit_.Get();
        cls->name = ExpectName();
        ExpectStatementEnd();
        while (true) {
            SkipLineEnds();
            const Token t = Cur();
            if (t.Is(Keyword::End)) break;
            if (t.kind == TokenKind::End) Fail(ScriptError::ExpectedEnd);
            bool isPublic = true;
            bool hadModifier = false;
            // Procedures and fields without a modifier are public.
            if (Accept(Keyword::Public)) {
                hadModifier = true;
            } else if (Accept(Keyword::Private)) {
                isPublic = false;
                hadModifier = true;
            }
            if (Cur().Is(Keyword::Sub) || Cur().Is(Keyword::Function) || Cur().Is(Keyword::Property) ||
                Cur().Is(Keyword::Default)) {
                ParseProcedure(isPublic, cls.get());
            } else if (Accept(Keyword::Dim) || hadModifier) {
                // A modifier or Dim directly before Const raises Expected identifier; only a bare
                // Const line is accepted in a class.
                if (Cur().Is(Keyword::Const)) Fail(ScriptError::ExpectedIdentifier);
                while (true) {
                    const Token ft = Cur();
                    const QString name = ExpectName();
                    const QString key = name.toLower();
                    if (cls->memberIds.contains(key)) Fail(ScriptError::NameRedefined, ft);
                    ClassMember m;
                    m.name = name;
                    m.isPublic = isPublic;
                    // Fields are numbered from 0 in declaration order, while their member ids
                    // follow the size of members, which procedures share.
                    m.field = cls->fieldCount++;
                    cls->members.push_back(m);
                    const int id = static_cast<int>(cls->members.size());
                    cls->memberIds.insert(key, id);
                    cls->fieldMembers.push_back(id);
                    // A field written with bounds is recorded as an array; "f()" gives empty
                    // bounds.
                    if (Cur().IsOp('(')) cls->arrays.push_back({m.field, name, ParseConstantBounds()});
                    if (!AcceptOp(',')) break;
                }
            } else if (Cur().Is(Keyword::Const)) {
                Advance();
                ParseConst();
            } else {
                Fail(ScriptError::ExpectedStatement);
            }
            if (!Cur().IsStatementEnd()) Fail(ScriptError::ExpectedEndOfStatement);
        }
        Expect(Keyword::End, ScriptError::ExpectedEnd);
        Expect(Keyword::Class, ScriptError::ExpectedClass);
        // The methods' names are bound now that every member of the class is known.
        for (Scope& s : pendingClassScopes_) Bind(s);
        pendingClassScopes_.clear();
        const QString key = cls->name.toLower();
        for (const auto& other : unit_->classes)
            if (other->name.toLower() == key) Fail(ScriptError::NameRedefined, at);
        unit_->classes.push_back(std::move(cls));
    }

    // ---- binding names ----------------------------------------------------
    void Bind(Scope& s) {
        // Each name tries, in order: procedure locals, then the scope's constants, then, for
        // global scope only, the locals of the procedure outer_ points at. After those come
        // members of the class, built-in constants, and finally a dynamic lookup.
        QHash<QString, int> implicitSlots;
        for (NameExpr* n : s.names) {
            // Option Explicit is taken as set at the time of binding.
            n->explicitOnly = unit_->optionExplicit;
            if (s.proc) {
                const auto it = s.locals.constFind(n->key);
                if (it != s.locals.cend()) {
                    n->kind = NameExpr::Kind::Local;
                    n->slot = it.value();
                    n->fixedArray = s.fixedArrays.contains(n->key);
                    // A use of the function's own name resolves to its return slot and is also
                    // marked with the procedure.
                    if (n->slot == s.proc->returnSlot) n->self = s.proc;
                    continue;
                }
            }
            if (s.constants.contains(n->key)) {
                n->kind = NameExpr::Kind::Constant;
                n->constant = s.constants.value(n->key);
                continue;
            }
            // outer_ is set only for code compiled inside a procedure; global names there can
            // reach that procedure's locals as Outer references.
            if (!s.proc && outer_) {
                const auto it = outer_->locals.constFind(n->key);
                if (it != outer_->locals.cend()) {
                    n->kind = NameExpr::Kind::Outer;
                    n->slot = it.value();
                    continue;
                }
            }
            // Execute and Eval inside a method see the class's members too.
            const ClassDef* cls = s.cls ? s.cls : (!s.proc && outer_ ? outer_->owner : nullptr);
            if (cls) {
                const int id = cls->memberIds.value(n->key, 0);
                if (id > 0) {
                    const ClassMember& m = cls->members[id - 1];
                    // Fields resolve to their field slot and are marked fixed when declared with
                    // bounds; methods and properties resolve to their member id.
                    if (m.field >= 0) {
                        n->kind = NameExpr::Kind::MeField;
                        n->slot = m.field;
                        for (const ArrayDecl& a : cls->arrays)
                            if (a.slot == m.field && !a.upperBounds.empty()) n->fixedArray = true;
                    } else {
                        n->kind = NameExpr::Kind::MeMember;
                        n->slot = id;
                    }
                    continue;
                }
            }
            // At global level a built-in constant applies only when no global Dim or procedure has
            // the same name, so a script can reuse such a name.
            if (!s.proc) {
                bool declared = false;
                for (const GlobalDecl& d : unit_->globals)
                    if (d.name.toLower() == n->key) declared = true;
                for (const auto& p : unit_->procedures)
                    if (p->name.toLower() == n->key) declared = true;
                if (!declared) {
                    if (const Variant* c = BuiltinTable::Standard().FindConstant(n->key)) {
                        n->kind = NameExpr::Kind::Constant;
                        n->constant = *c;
                        continue;
                    }
                }
            } else if (const Variant* c = BuiltinTable::Standard().FindConstant(n->key)) {
                n->kind = NameExpr::Kind::Constant;
                n->constant = *c;
                continue;
            }
            n->kind = NameExpr::Kind::Dynamic;
            // Without Option Explicit, an undeclared name in a procedure gets one extra slot,
            // shared by every use of it and numbered after the existing slots. With slotCount 3,
            // the first such name gets slot 3 and the second slot 4.
            if (s.proc && !n->explicitOnly) {
                auto it = implicitSlots.find(n->key);
                if (it == implicitSlots.end()) it = implicitSlots.insert(n->key, s.proc->slotCount++);
                n->implicitSlot = it.value();
            }
        }
        s.names.clear();
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    CompileMode mode_;
    // The procedure that code compiled inside a procedure runs in; null for ordinary compiles.
    const Procedure* outer_;
    vbs::Ref<Unit> unit_;
    // The innermost Scope being read, living on the stack of Run or ParseProcedure.
    Scope* scope_ = nullptr;
    // Scopes of class methods waiting for End Class before they are bound.
    std::vector<Scope> pendingClassScopes_;
    // Slots of the open With statements, innermost last.
    std::vector<int> withSlots_;
    // Holds the node NewName made until the caller moves it out.
    std::unique_ptr<NameExpr> pendingName_;
    ExprPtr seed_; // the first operand of an expression, already read
    // Number of live Nesting guards.
    int depth_ = 0;
    const char* stackBase_ = nullptr;
    // Number of loops open in the current procedure or global code.
    int loops_ = 0;
    // Depth of single-line If statements being read; while it is above zero, Else ends statements.
    int inlineIf_ = 0;
    bool suppressCallParen_ = false;
};

} // namespace

// Each call parses with a fresh Parser; a failure reaches the caller as a thrown ScriptError
// carrying line and column.
vbs::Ref<Unit> Compile(const QString& code, const QString& name, CompileMode mode, const Procedure* outer) {
    return Parser(code, name, mode, outer).Run();
}

} // namespace storyloom::vbs
