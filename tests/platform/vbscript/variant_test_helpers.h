/*
 * Helpers for table-driven value tests. One- and two-letter functions build each subtype, Describe
 * renders a value for failure messages, and SameValue compares subtype and value. Outcome, Attempt
 * and Matches turn a body that may throw a ScriptError into either a value or an error number,
 * then compare it with the expected one. Attempt catches only ScriptError, so any other exception
 * still ends the test.
 */
#pragma once

#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"
#include "platform/vbscript/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace storyloom::vbs::testing {

// Short names for the values of test tables.
inline Variant E() { return Variant(); }
inline Variant N() { return Variant::Null(); }
inline Variant B(bool v) { return Variant::Boolean(v); }
inline Variant By(int v) { return Variant::Byte(static_cast<uint8_t>(v)); }
inline Variant I(int v) { return Variant::Integer(static_cast<int16_t>(v)); }
inline Variant L(int64_t v) { return Variant::Long(static_cast<int32_t>(v)); }
inline Variant Sg(float v) { return Variant::Single(v); }
inline Variant D(double v) { return Variant::Double(v); }
inline Variant Cy(double v) { return Variant::Currency(static_cast<int64_t>(v * kCurrencyScale)); }
inline Variant Dt(double v) { return Variant::Date(v); }
inline Variant S(const char* v) { return Variant(QString::fromUtf8(v)); }

// "Integer 5", "String \"a\"", ... for failure messages.
inline std::string Describe(const Variant& v) {
    QString text = TypeName(v);
    switch (v.Type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Object:
    case VarType::Array: break;
    // Seventeen significant digits show a difference even in the last bit of a Double, and nine do
    // the same for a Single.
    case VarType::Double: text += QStringLiteral(" %1").arg(v.AsDouble(), 0, 'g', 17); break;
    case VarType::Single: text += QStringLiteral(" %1").arg(double(v.AsSingle()), 0, 'g', 9); break;
    case VarType::String: text += QStringLiteral(" \"%1\"").arg(v.AsString()); break;
    case VarType::Error: text += QStringLiteral(" %1").arg(v.AsError()); break;
    default: text += QLatin1Char(' ') + ToString(v); break;
    }
    return text.toStdString();
}

// Same subtype and same value.
inline bool SameValue(const Variant& a, const Variant& b) {
    // The subtypes must match first, so I(1) and L(1) are not the same value.
    if (a.Type() != b.Type()) return false;
    switch (a.Type()) {
    case VarType::Empty:
    case VarType::Null: return true;
    case VarType::Boolean: return a.AsBoolean() == b.AsBoolean();
    case VarType::Byte: return a.AsByte() == b.AsByte();
    case VarType::Integer: return a.AsInteger() == b.AsInteger();
    case VarType::Long: return a.AsLong() == b.AsLong();
    case VarType::Single: return a.AsSingle() == b.AsSingle();
    case VarType::Double:
    // Date values are compared as their underlying doubles.
    case VarType::Date: return a.AsDouble() == b.AsDouble();
    case VarType::Currency: return a.AsCurrency() == b.AsCurrency();
    case VarType::String: return a.AsString() == b.AsString();
    case VarType::Error: return a.AsError() == b.AsError();
    case VarType::Object: return a.AsObject() == b.AsObject();
    // Arrays and any other subtypes fall here, so two arrays never compare as the same value.
    default: return false;
    }
}

// A value or the number of the error it gives.
struct Outcome {
    // This constructor is not explicit, so a Variant returned from a body converts directly into
    // an Outcome.
    Outcome(Variant v) : value(std::move(v)) {}
    static Outcome Error(int number) {
        Outcome o{Variant()};
        o.error = number;
        return o;
    }
    Variant value;
    // An error of 0 means a value, so Err(0) would be read as success.
    int error = 0;
};
inline Outcome Err(int number) { return Outcome::Error(number); }

inline Outcome Attempt(const std::function<Variant()>& body) {
    try {
        return Outcome(body());
    } catch (const ScriptError& e) {
        return Err(e.number());
    }
}

inline ::testing::AssertionResult Matches(const Outcome& actual, const Outcome& expected) {
    // If either side holds an error, the test passes only when both error numbers are equal; a
    // value against an error always fails.
    if (expected.error || actual.error) {
        if (expected.error == actual.error) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "expected " << (expected.error ? "error " + std::to_string(expected.error) : Describe(expected.value))
               << ", got " << (actual.error ? "error " + std::to_string(actual.error) : Describe(actual.value));
    }
    if (SameValue(actual.value, expected.value)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << Describe(expected.value) << ", got "
                                         << Describe(actual.value);
}

} // namespace storyloom::vbs::testing
