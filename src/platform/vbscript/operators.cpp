/*
 * Implements the script language's arithmetic, logical, concatenation and comparison operators on
 * Variants. Binary arithmetic first dereferences each operand through ValueOf and refuses arrays,
 * errors and objects. It then lets Null propagate, picks a result subtype from both operand
 * subtypes, and computes in int64, double or scaled Currency before FitWhole, SingleOrDouble or
 * CheckedDouble narrow or check the value. The logical operators reduce each operand to a
 * LogicalOperand, choose a result subtype with LogicalResultType and work bitwise, with separate
 * rules for Null. Compare orders strings, numbers and mixed pairs using the literal flags the
 * parser records on each binary expression.
 */
#include "platform/vbscript/operators.h"

#include "platform/vbscript/conversions.h"
#include "platform/vbscript/date_time.h"
#include "platform/vbscript/locale_info.h"
#include "platform/vbscript/object.h"
#include "platform/vbscript/script_error.h"

#include <cmath>
#include <limits>

namespace storyloom::vbs {

namespace {

[[noreturn]] void Mismatch() {
    ThrowError(ScriptError::TypeMismatch);
}

[[noreturn]] void Overflowed() {
    ThrowError(ScriptError::Overflow);
}

bool Is(const Variant& v, VarType t) {
    return v.Type() == t;
}

bool Either(const Variant& a, const Variant& b, VarType t) {
    return a.Type() == t || b.Type() == t;
}

// Operands of arithmetic must be numbers, Empty, Null or (numeric) strings.
void CheckArithmetic(const Variant& v) {
    // Only arrays, error values and objects are refused here; every other subtype, including a
    // string of any content, passes on to the later conversions.
    switch (v.Type()) {
    case VarType::Array:
    case VarType::Error:
    case VarType::Object: Mismatch();
    default: break;
    }
}

// Integer-valued operands (Empty, Boolean, Byte, Integer, Long).
int64_t WholeOf(const Variant& v) {
    // Boolean True maps to -1, so True + 1 gives 0; Empty and every unlisted subtype read as 0.
    switch (v.Type()) {
    case VarType::Boolean: return v.AsBoolean() ? -1 : 0;
    case VarType::Byte: return v.AsByte();
    case VarType::Integer: return v.AsInteger();
    case VarType::Long: return v.AsLong();
    default: return 0;
    }
}

// The smallest of Byte, Integer, Long, Double that holds `r`, starting at
// `type`: Byte and Integer results that overflow grow, Long results become
// Double.
Variant FitWhole(int64_t r, VarType type) {
    // Traced: Integer 32767 + 1 gives r = 32768, which misses the Integer range and becomes Long.
    // Byte 200 + 100 gives 300, which becomes Integer, and Byte 1 - 2 gives -1, also Integer. Long
    // 2147483647 + 1 becomes Double. A Long start skips the Integer step, so a small Long result
    // stays Long.
    if (type == VarType::Byte && r >= 0 && r <= 255) return Variant::Byte(static_cast<uint8_t>(r));
    if (type != VarType::Long && r >= -32768 && r <= 32767) return Variant::Integer(static_cast<int16_t>(r));
    if (r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())
        return Variant::Long(static_cast<int32_t>(r));
    return Variant::Double(static_cast<double>(r));
}

// NaN and both infinities turn into Overflow (6); for example 1E308 * 10 gives infinity and throws
// instead of returning.
Variant CheckedDouble(double r) {
    if (!std::isfinite(r)) Overflowed();
    return Variant::Double(r);
}

// Magnitudes up to the float maximum (about 3.4E38) stay Single; a Single product such as 3E38 *
// 10 = 3E39 goes on as a Double.
Variant SingleOrDouble(double r) {
    if (std::fabs(r) <= std::numeric_limits<float>::max()) return Variant::Single(static_cast<float>(r));
    return CheckedDouble(r);
}

enum class Arith { Add, Subtract, Multiply };

// Currency values are integers scaled by kCurrencyScale, so Add and Subtract work on them directly
// and throw Overflow when the 64-bit sum or difference would wrap.
int64_t CurrencyOp(Arith op, int64_t x, int64_t y) {
    int64_t r = 0;
    switch (op) {
    case Arith::Add:
        if (__builtin_add_overflow(x, y, &r)) Overflowed();
        return r;
    case Arith::Subtract:
        if (__builtin_sub_overflow(x, y, &r)) Overflowed();
        return r;
    case Arith::Multiply: {
        // The product of two scaled values carries the scale twice. It is formed in 128 bits so
        // that it cannot wrap, and one division by kCurrencyScale leaves a single scale.
        const __int128 product = static_cast<__int128>(x) * y;
        __int128 q = product / kCurrencyScale;
        const __int128 rest = product % kCurrencyScale;
        // The remainder rounds half to even: when it is exactly half the scale, an odd quotient
        // such as 3 moves to 4 while an even one such as 2 stays. The next line mirrors this for
        // negative products, whose remainder is negative because C++ division truncates toward
        // zero.
        if (rest * 2 > kCurrencyScale || (rest * 2 == kCurrencyScale && q % 2 != 0)) ++q;
        if (rest * 2 < -kCurrencyScale || (rest * 2 == -kCurrencyScale && q % 2 != 0)) --q;
        // A rounded product beyond the int64 range throws Overflow rather than being narrowed.
        if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min()) Overflowed();
        return static_cast<int64_t>(q);
    }
    }
    return 0;
}

double DoubleOp(Arith op, double x, double y) {
    switch (op) {
    case Arith::Add: return x + y;
    case Arith::Subtract: return x - y;
    case Arith::Multiply: return x * y;
    }
    return 0;
}

// The subtype of a + - * result before overflow promotion.
VarType ArithmeticType(Arith op, const Variant& a, const Variant& b) {
    // Traced: Integer * String gives Double, Currency + Integer gives Currency and Date + 1 gives
    // Date. Byte + Empty falls through to Byte, and Empty + Empty gives Integer.
    const bool hasDate = Either(a, b, VarType::Date);
    if (op == Arith::Multiply) {
        if (hasDate || Either(a, b, VarType::Double) || Either(a, b, VarType::String)) return VarType::Double;
        if (Either(a, b, VarType::Currency)) return VarType::Currency;
    } else {
        if (hasDate) {
            // Subtracting one Date from another gives the day difference as a Double, while Date +
            // Date and Date - number stay Date.
            if (op == Arith::Subtract && Is(a, VarType::Date) && Is(b, VarType::Date)) return VarType::Double;
            return VarType::Date;
        }
        if (Either(a, b, VarType::Currency)) return VarType::Currency;
        if (Either(a, b, VarType::Double) || Either(a, b, VarType::String)) return VarType::Double;
    }
    // Single with Long widens to Double, since a float cannot hold every 32-bit value exactly.
    if (Either(a, b, VarType::Single)) return Either(a, b, VarType::Long) ? VarType::Double : VarType::Single;
    if (Either(a, b, VarType::Long)) return VarType::Long;
    if (Either(a, b, VarType::Integer) || Either(a, b, VarType::Boolean) ||
        (Is(a, VarType::Empty) && Is(b, VarType::Empty)))
        return VarType::Integer;
    return VarType::Byte;
}

// Shared by Add, Subtract and Multiply. The subtype comes from ArithmeticType, and FitWhole,
// SingleOrDouble or CheckedDouble then widen or reject the value when it does not fit.
Variant Arithmetic(Arith op, const Variant& inA, const Variant& inB) {
    // The common case first: two Integers or Longs.
    if ((Is(inA, VarType::Long) || Is(inA, VarType::Integer)) && (Is(inB, VarType::Long) || Is(inB, VarType::Integer))) {
        // Both values fit in 32 bits, so even their product fits in int64, and no overflow check
        // is needed before FitWhole narrows the result.
        const int64_t x = WholeOf(inA), y = WholeOf(inB);
        const int64_t r = op == Arith::Add ? x + y : op == Arith::Subtract ? x - y : x * y;
        return FitWhole(r, Either(inA, inB, VarType::Long) ? VarType::Long : VarType::Integer);
    }
    // ValueOf gets a holder in which to put any value it produces; a and b may refer to these
    // holders, so the holders live until the call ends.
    Variant holderA, holderB;
    const Variant& a = ValueOf(inA, holderA);
    const Variant& b = ValueOf(inB, holderB);
    CheckArithmetic(a);
    CheckArithmetic(b);
    // Null is tested only after the type checks, so Null + an array still raises Type mismatch.
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    if (op == Arith::Add) {
        // Only + joins two strings: "1" + "2" gives "12", while "1" + 2 goes on to ArithmeticType
        // and is added as a Double.
        if (a.IsString() && b.IsString()) return Variant(a.AsString() + b.AsString());
        // Empty added to a string returns the string unchanged rather than treating Empty as 0.
        if (a.IsString() && b.IsEmpty()) return a;
        if (a.IsEmpty() && b.IsString()) return b;
    }
    const VarType type = ArithmeticType(op, a, b);
    switch (type) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: {
        const int64_t x = WholeOf(a), y = WholeOf(b);
        return FitWhole(op == Arith::Add ? x + y : op == Arith::Subtract ? x - y : x * y, type);
    }
    case VarType::Single: {
        // Operands are read as Single but combined in double, and SingleOrDouble narrows the
        // result back to Single when it fits.
        const double r = DoubleOp(op, ToSingle(a), ToSingle(b));
        return SingleOrDouble(r);
    }
    case VarType::Currency: return Variant::Currency(CurrencyOp(op, ToCurrency(a), ToCurrency(b)));
    case VarType::Date: {
        const double r = DoubleOp(op, ToDouble(a), ToDouble(b));
        // A Date result outside the valid date range comes back as a plain Double instead of a
        // Date.
        return IsValidDate(r) ? Variant::Date(r) : CheckedDouble(r);
    }
    // Double is the remaining case, also reached by Date - Date.
    default: return CheckedDouble(DoubleOp(op, ToDouble(a), ToDouble(b)));
    }
}

// Operands of \ and Mod and of the logical operators: rounded to whole
// numbers. The result is Byte when both are Bytes (or Empty), Integer when
// both are at most Integers, Long otherwise.
struct WholeOperands {
    int64_t x = 0;
    int64_t y = 0;
    VarType type = VarType::Long;
};

bool IsSmallWhole(const Variant& v) {
    return Is(v, VarType::Empty) || Is(v, VarType::Byte) || Is(v, VarType::Integer) || Is(v, VarType::Boolean);
}

VarType WholeResultType(const Variant& a, const Variant& b) {
    // Byte with Byte or Byte with Empty gives Byte, but Empty with Empty gives Integer; Boolean
    // with Byte gives Integer as well.
    const bool bytes = (Is(a, VarType::Byte) || Is(a, VarType::Empty)) && (Is(b, VarType::Byte) || Is(b, VarType::Empty)) &&
                       !(Is(a, VarType::Empty) && Is(b, VarType::Empty));
    if (bytes) return VarType::Byte;
    if (IsSmallWhole(a) && IsSmallWhole(b)) return VarType::Integer;
    return VarType::Long;
}

Variant IntegerDivision(const Variant& inA, const Variant& inB, bool modulo) {
    Variant holderA, holderB;
    const Variant& a = ValueOf(inA, holderA);
    const Variant& b = ValueOf(inB, holderB);
    CheckArithmetic(a);
    CheckArithmetic(b);
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    const int64_t x = ToLong(a);
    const int64_t y = ToLong(b);
    // A zero divisor raises Division by zero (11) for both operators, even when the dividend is 0
    // as well.
    if (y == 0) ThrowError(ScriptError::DivisionByZero);
    const VarType type = WholeResultType(a, b);
    const int64_t r = modulo ? x % y : x / y;
    // With x = -2147483648 and y = -1 the quotient 2147483648 leaves 32 bits. A Long result that
    // does this raises Overflow instead of growing to Double as FitWhole would.
    if (type == VarType::Long && (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min()))
        Overflowed();
    return FitWhole(r, type);
}

// A logical operand: Null (nullopt), or its whole value.
struct LogicalOperand {
    // isNull marks a Null operand; for one, value and type are never read.
    bool isNull = false;
    int64_t value = 0;
    VarType type = VarType::Long;
};

// Dereferences the operand and reduces it to a whole value plus the subtype that LogicalResultType
// and Not use; Empty keeps Empty as its type.
LogicalOperand LogicalOf(const Variant& input) {
    Variant holder;
    const Variant& v = ValueOf(input, holder);
    LogicalOperand o;
    o.type = v.Type();
    switch (v.Type()) {
    case VarType::Null: o.isNull = true; break;
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: o.value = WholeOf(v); break;
    case VarType::String: {
        // A string reading True or False, ignoring case and surrounding spaces, counts as Boolean,
        // so "true" And True stays Boolean; any other string is read as a Long.
        const QString t = v.AsString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            o.type = VarType::Boolean;
            o.value = ToBoolean(v) ? -1 : 0;
        } else {
            o.type = VarType::Long;
            o.value = ToLong(v);
        }
        break;
    }
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date:
        // Single, Double, Currency and Date operands become Long, so a logical operator never
        // yields a floating value.
        o.type = VarType::Long;
        o.value = ToLong(v);
        break;
    // Any subtype not listed above raises Type mismatch.
    default: Mismatch();
    }
    return o;
}

// Null acts as Boolean, Byte or Integer, as the other side needs. Traced: Null And False gives
// Boolean, and Byte And Empty gives Byte. Empty And Empty gives Integer, since neither side is a
// Byte, and Integer And Long gives Long.
VarType LogicalResultType(const LogicalOperand& a, const LogicalOperand& b) {
    auto isType = [](const LogicalOperand& o, VarType t) { return !o.isNull && o.type == t; };
    auto small = [](const LogicalOperand& o) {
        return o.isNull || o.type == VarType::Empty || o.type == VarType::Byte || o.type == VarType::Integer ||
               o.type == VarType::Boolean;
    };
    const bool aBool = a.isNull || isType(a, VarType::Boolean);
    const bool bBool = b.isNull || isType(b, VarType::Boolean);
    if (aBool && bBool) return VarType::Boolean;
    auto byteish = [](const LogicalOperand& o) { return o.isNull || o.type == VarType::Byte || o.type == VarType::Empty; };
    if (byteish(a) && byteish(b) && (isType(a, VarType::Byte) || isType(b, VarType::Byte))) return VarType::Byte;
    if (small(a) && small(b)) return VarType::Integer;
    return VarType::Long;
}

// The bits are cut to the result width: a Byte keeps the low 8 bits, an Integer the low 16 and a
// Long the low 32, while a Boolean is True when any bit is set.
Variant MakeLogical(int64_t bits, VarType type) {
    switch (type) {
    case VarType::Boolean: return Variant::Boolean(bits != 0);
    case VarType::Byte: return Variant::Byte(static_cast<uint8_t>(bits & 0xFF));
    case VarType::Integer: return Variant::Integer(static_cast<int16_t>(bits));
    default: return Variant::Long(static_cast<int32_t>(bits));
    }
}

// All bits set in the result type (True, 255, -1).
int64_t AllBits(VarType type) {
    // Byte uses 0xFF because its bits are kept unsigned; every wider type uses -1, the
    // two's-complement value with all bits set.
    return type == VarType::Byte ? 0xFF : -1;
}

enum class Logic { And, Or, Xor, Eqv, Imp };

Variant Logical(Logic op, const Variant& inA, const Variant& inB) {
    // Two Booleans are combined directly as C++ bools, skipping operand reduction and result
    // typing.
    if (Is(inA, VarType::Boolean) && Is(inB, VarType::Boolean)) {
        const bool x = inA.AsBoolean(), y = inB.AsBoolean();
        switch (op) {
        case Logic::And: return Variant::Boolean(x && y);
        case Logic::Or: return Variant::Boolean(x || y);
        case Logic::Xor: return Variant::Boolean(x != y);
        case Logic::Eqv: return Variant::Boolean(x == y);
        case Logic::Imp: return Variant::Boolean(!x || y);
        }
    }
    const LogicalOperand a = LogicalOf(inA);
    const LogicalOperand b = LogicalOf(inB);
    const VarType type = LogicalResultType(a, b);
    const int64_t all = AllBits(type);
    // Xor and Eqv with any Null give Null; And, Or and Imp give a value only in the cases listed
    // below.
    if (a.isNull || b.isNull) {
        // Null is an unknown value: the result is known only when the other
        // operand decides it alone.
        const LogicalOperand& known = a.isNull ? b : a;
        if (!known.isNull) {
            // For a Byte result the known value is masked to 8 bits so that it can equal all =
            // 0xFF; for wider results the mask -1 leaves it unchanged.
            const int64_t k = known.value & (type == VarType::Byte ? 0xFF : -1);
            switch (op) {
            case Logic::And:
                if (k == 0) return MakeLogical(0, type);
                break;
            case Logic::Or:
                if (k == all) return MakeLogical(all, type);
                break;
            case Logic::Imp:
                // x Imp Null is all bits when x is 0, and Null Imp y is all bits when y has all
                // bits set. Traced: 0 Imp Null gives Integer -1, and Null Imp True gives True.
                if (b.isNull && k == 0) return MakeLogical(all, type);
                if (a.isNull && k == all) return MakeLogical(all, type);
                break;
            default: break;
            }
        }
        return Variant::Null();
    }
    const int64_t x = a.value, y = b.value;
    switch (op) {
    case Logic::And: return MakeLogical(x & y, type);
    case Logic::Or: return MakeLogical(x | y, type);
    case Logic::Xor: return MakeLogical(x ^ y, type);
    // ~ also sets the bits above the result width, so Eqv and Imp mask with all; e.g. Byte 5 Eqv
    // Byte 3 gives ~6 & 0xFF = 249.
    case Logic::Eqv: return MakeLogical(~(x ^ y) & all, type);
    case Logic::Imp: return MakeLogical((~x | y) & all, type);
    }
    return Variant();
}

// Numbers compared exactly where both are whole or both Currency.
int CompareNumbers(const Variant& a, const Variant& b) {
    // Whole values compare as int64, and whole or Currency pairs as scaled Currency integers, so
    // neither is rounded through double; only the remaining pairs compare as doubles.
    auto whole = [](const Variant& v) {
        return v.Type() == VarType::Boolean || v.Type() == VarType::Byte || v.Type() == VarType::Integer ||
               v.Type() == VarType::Long || v.Type() == VarType::Empty;
    };
    if (whole(a) && whole(b)) {
        const int64_t x = WholeOf(a), y = WholeOf(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if ((whole(a) || Is(a, VarType::Currency)) && (whole(b) || Is(b, VarType::Currency))) {
        const int64_t x = ToCurrency(a), y = ToCurrency(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const double x = ToDouble(a), y = ToDouble(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

Comparison FromOrder(int order) {
    return order < 0 ? Comparison::Less : order > 0 ? Comparison::Greater : Comparison::Equal;
}

} // namespace

Variant Add(const Variant& a, const Variant& b) {
    return Arithmetic(Arith::Add, a, b);
}

Variant Subtract(const Variant& a, const Variant& b) {
    return Arithmetic(Arith::Subtract, a, b);
}

Variant Multiply(const Variant& a, const Variant& b) {
    return Arithmetic(Arith::Multiply, a, b);
}

// Divide yields only Single or Double, never a whole subtype; e.g. Integer 7 / Integer 2 gives
// Double 3.5.
Variant Divide(const Variant& inA, const Variant& inB) {
    Variant holderA, holderB;
    const Variant& a = ValueOf(inA, holderA);
    const Variant& b = ValueOf(inB, holderB);
    CheckArithmetic(a);
    CheckArithmetic(b);
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    const double x = ToDouble(a);
    const double y = ToDouble(b);
    // 0 / 0 raises Overflow (6), and any other division by zero raises Division by zero (11).
    if (y == 0) ThrowError(x == 0 ? ScriptError::Overflow : ScriptError::DivisionByZero);
    auto singleFriendly = [](const Variant& v) {
        return Is(v, VarType::Single) || IsSmallWhole(v);
    };
    // The result stays Single only when a Single meets Single, Boolean, Byte, Integer or Empty;
    // Single / Long and Single / Double give Double.
    if (Either(a, b, VarType::Single) && singleFriendly(a) && singleFriendly(b)) return SingleOrDouble(x / y);
    return CheckedDouble(x / y);
}

Variant IntegerDivide(const Variant& a, const Variant& b) {
    return IntegerDivision(a, b, false);
}

Variant Modulo(const Variant& a, const Variant& b) {
    return IntegerDivision(a, b, true);
}

// Both operands are read as doubles, and the result is always a Double.
Variant Power(const Variant& inA, const Variant& inB) {
    Variant holderA, holderB;
    const Variant& a = ValueOf(inA, holderA);
    const Variant& b = ValueOf(inB, holderB);
    CheckArithmetic(a);
    CheckArithmetic(b);
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    const double x = ToDouble(a);
    const double y = ToDouble(b);
    // A negative base with a fractional exponent, such as (-8) ^ 0.5, or 0 raised to a negative
    // power raises Invalid procedure call instead of producing NaN or infinity.
    if ((x < 0 && y != std::trunc(y)) || (x == 0 && y < 0)) ThrowError(ScriptError::InvalidProcedureCall);
    return CheckedDouble(std::pow(x, y));
}

// Negation keeps the subtype where it can: Empty becomes Integer 0, and Boolean and Byte become
// Integer. An Integer or Long that overflows grows through FitWhole, so -(-32768) as Integer
// becomes Long 32768.
Variant Negate(const Variant& input) {
    Variant holder;
    const Variant& v = ValueOf(input, holder);
    switch (v.Type()) {
    case VarType::Null: return Variant::Null();
    case VarType::Empty: return Variant::Integer(0);
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer: return FitWhole(-WholeOf(v), VarType::Integer);
    case VarType::Long: return FitWhole(-WholeOf(v), VarType::Long);
    case VarType::Single: return Variant::Single(-v.AsSingle());
    case VarType::Double: return Variant::Double(-v.AsDouble());
    case VarType::Currency:
        // The most negative Currency has no positive counterpart in int64, so negating it raises
        // Overflow.
        if (v.AsCurrency() == std::numeric_limits<int64_t>::min()) Overflowed();
        return Variant::Currency(-v.AsCurrency());
    // A negated Date outside the valid range comes back as a Double.
    case VarType::Date: return IsValidDate(-v.AsDate()) ? Variant::Date(-v.AsDate()) : Variant::Double(-v.AsDate());
    // A string is negated as a Double, and an infinite result raises Overflow.
    case VarType::String: return CheckedDouble(-ToDouble(v));
    default: Mismatch();
    }
}

// & turns each side into text with ToString. A single Null counts as an empty string, and only
// Null & Null yields Null.
Variant Concatenate(const Variant& inA, const Variant& inB) {
    if (Is(inA, VarType::String) && Is(inB, VarType::String)) return Variant(inA.AsString() + inB.AsString());
    Variant holderA, holderB;
    const Variant& a = ValueOf(inA, holderA);
    const Variant& b = ValueOf(inB, holderB);
    if (a.IsNull() && b.IsNull()) return Variant::Null();
    const QString left = a.IsNull() ? QString() : ToString(a);
    const QString right = b.IsNull() ? QString() : ToString(b);
    return Variant(left + right);
}

// Not flips every bit within the operand's width: Not Empty gives Integer -1, and Not of Byte 0
// gives Byte 255. Not "True" gives Boolean False, and a Double operand becomes a Long first.
Variant Not(const Variant& input) {
    if (Is(input, VarType::Boolean)) return Variant::Boolean(!input.AsBoolean());
    const LogicalOperand a = LogicalOf(input);
    if (a.isNull) return Variant::Null();
    switch (a.type) {
    case VarType::Boolean: return Variant::Boolean(a.value == 0);
    case VarType::Byte: return Variant::Byte(static_cast<uint8_t>(~a.value & 0xFF));
    case VarType::Empty:
    case VarType::Integer: return Variant::Integer(static_cast<int16_t>(~a.value));
    default: return Variant::Long(static_cast<int32_t>(~a.value));
    }
}

Variant And(const Variant& a, const Variant& b) {
    return Logical(Logic::And, a, b);
}

Variant Or(const Variant& a, const Variant& b) {
    return Logical(Logic::Or, a, b);
}

Variant Xor(const Variant& a, const Variant& b) {
    return Logical(Logic::Xor, a, b);
}

Variant Eqv(const Variant& a, const Variant& b) {
    return Logical(Logic::Eqv, a, b);
}

Variant Imp(const Variant& a, const Variant& b) {
    return Logical(Logic::Imp, a, b);
}

// QString::compare may return any negative or positive number; it is folded to -1, 0 or 1.
int CompareStrings(const QString& a, const QString& b, bool textCompare) {
    const int order = a.compare(b, textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Tried in order: arrays and errors raise Type mismatch, and Null gives Comparison::Null. Two
// strings compare as text, and Empty against a string compares as "". A string against a
// non-string follows the literal flags, and everything else compares as numbers.
Comparison Compare(const Variant& inA, const Variant& inB, unsigned literalSides, bool textCompare) {
    Variant holderA, holderB;
    const Variant& a = ValueOf(inA, holderA);
    const Variant& b = ValueOf(inB, holderB);
    // This check runs before the Null test, so comparing Null with an array raises Type mismatch.
    for (const Variant* v : {&a, &b})
        if (v->IsArray() || v->Type() == VarType::Error) Mismatch();
    if (a.IsNull() || b.IsNull()) return Comparison::Null;
    const bool aText = a.IsString(), bText = b.IsString();
    if (aText && bText) return FromOrder(CompareStrings(a.AsString(), b.AsString(), textCompare));
    if (aText && b.IsEmpty()) return FromOrder(CompareStrings(a.AsString(), QString(), textCompare));
    if (a.IsEmpty() && bText) return FromOrder(CompareStrings(QString(), b.AsString(), textCompare));
    if (aText != bText) {
        // The left and right flags are mapped to the string side and the number side, so the same
        // rule applies whichever side holds the string.
        const bool textIsLiteral = (aText ? literalSides & kLeftLiteral : literalSides & kRightLiteral) != 0;
        const bool numberIsLiteral = (aText ? literalSides & kRightLiteral : literalSides & kLeftLiteral) != 0;
        // A literal number wins even when the string is a literal too, so in a comparison of
        // literal "10" with literal 9 both sides compare as numbers.
        if (numberIsLiteral) {
            // The string is read as a number (Type mismatch when it is not one).
            return FromOrder(CompareNumbers(aText ? Variant::Double(ToDouble(a)) : a,
                                            bText ? Variant::Double(ToDouble(b)) : b));
        }
        // A literal string against a non-literal number turns the number into text and compares
        // the two as strings.
        if (textIsLiteral) {
            return FromOrder(CompareStrings(aText ? a.AsString() : ToString(a),
                                            bText ? b.AsString() : ToString(b), textCompare));
        }
        // When neither side is a literal, a number is always less than a string, whatever their
        // contents.
        return aText ? Comparison::Greater : Comparison::Less;
    }
    return FromOrder(CompareNumbers(a, b));
}

// No textCompare is passed, so these operators compare strings by character codes; a Null
// comparison makes every operator return Null.
Variant CompareWith(CompareOperator op, const Variant& a, const Variant& b, unsigned literalSides) {
    const Comparison c = Compare(a, b, literalSides);
    if (c == Comparison::Null) return Variant::Null();
    switch (op) {
    case CompareOperator::Equal: return Variant::Boolean(c == Comparison::Equal);
    case CompareOperator::NotEqual: return Variant::Boolean(c != Comparison::Equal);
    case CompareOperator::Less: return Variant::Boolean(c == Comparison::Less);
    // LessEqual and GreaterEqual are the negations of Greater and Less, which holds because the
    // Null case has already returned.
    case CompareOperator::LessEqual: return Variant::Boolean(c != Comparison::Greater);
    case CompareOperator::Greater: return Variant::Boolean(c == Comparison::Greater);
    case CompareOperator::GreaterEqual: return Variant::Boolean(c != Comparison::Less);
    }
    return Variant();
}

bool IsSameObject(const Variant& a, const Variant& b) {
    if (!a.IsObject() || !b.IsObject()) ThrowError(ScriptError::ObjectRequired);
    // Identity is equality of the AsObject values of both sides.
    return a.AsObject() == b.AsObject();
}

// Null gives False rather than an error; subtypes other than Boolean and Null go through
// ToBoolean.
bool IsTrue(const Variant& condition) {
    switch (condition.Type()) {
    case VarType::Boolean: return condition.AsBoolean();
    case VarType::Null: return false;
    default: return ToBoolean(condition);
    }
}

} // namespace storyloom::vbs
