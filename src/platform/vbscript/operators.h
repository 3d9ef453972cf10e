#pragma once

#include "platform/vbscript/variant.h"

namespace storyloom::vbs {

// The operators of the language on Variants, with the language's coercions:
// Null propagates, Empty counts as 0 or "", objects give their default
// value, Integer results that overflow become Long and Long results become
// Double where the language does so, and Overflow (6), Division by zero
// (11) and Type mismatch (13) where it does not.

Variant Add(const Variant& a, const Variant& b);       // +  (also joins two strings)
Variant Subtract(const Variant& a, const Variant& b);  // -
Variant Multiply(const Variant& a, const Variant& b);  // *
Variant Divide(const Variant& a, const Variant& b);    // /
Variant IntegerDivide(const Variant& a, const Variant& b); // backslash
Variant Modulo(const Variant& a, const Variant& b);    // Mod
Variant Power(const Variant& a, const Variant& b);     // ^
Variant Negate(const Variant& a);                      // unary -
Variant Concatenate(const Variant& a, const Variant& b); // &

Variant Not(const Variant& a);
Variant And(const Variant& a, const Variant& b);
Variant Or(const Variant& a, const Variant& b);
Variant Xor(const Variant& a, const Variant& b);
Variant Eqv(const Variant& a, const Variant& b);
Variant Imp(const Variant& a, const Variant& b);

enum class Comparison { Less, Equal, Greater, Null };

// Which operands were written as literal constants. When a literal number
// meets a string, the string is read as a number; when a literal string
// meets a number, the number is written as a string. Between two values
// that are not literals, a number is less than any string.
enum LiteralSides : unsigned { kNoLiteral = 0, kLeftLiteral = 1, kRightLiteral = 2 };

// How = < > etc. compare two values; `textCompare` ignores letter case
// (vbTextCompare), otherwise strings compare by character codes.
Comparison Compare(const Variant& a, const Variant& b, unsigned literalSides = kNoLiteral,
                   bool textCompare = false);
// Two strings, as Compare does them (-1, 0 or 1).
int CompareStrings(const QString& a, const QString& b, bool textCompare);

enum class CompareOperator { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
// The Boolean result of a comparison operator, or Null.
Variant CompareWith(CompareOperator op, const Variant& a, const Variant& b, unsigned literalSides = kNoLiteral);

// `Is`: whether two object references are the same object; Object required
// (424) when one of them is not an object.
bool IsSameObject(const Variant& a, const Variant& b);

// The truth of a condition (If, While, ...): Null counts as False.
bool IsTrue(const Variant& condition);

} // namespace storyloom::vbs
