// The numeric functions: absolute value and sign, whole parts and
// rounding, the elementary functions, hexadecimal and octal text, RGB.

#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace storyloom::vbs {

namespace {

[[noreturn]] void ThrowMismatch() {
    ThrowError(ScriptError::TypeMismatch);
}

// How Abs, Fix, Int and Round treat each subtype: whole numbers go
// through `whole` and keep their subtype (Boolean and Empty become
// Integer; results that outgrow the subtype grow to the next one),
// fractional ones go through `real` and keep theirs, text becomes Double.
template <class Whole, class Real>
Variant KeepSubtype(const Variant& input, Whole whole, Real real) {
    Variant holder;
    const Variant& v = ValueOf(input, holder);
    const auto fit = [](int64_t r, VarType type) {
        if (type == VarType::Byte && r >= 0 && r <= 255) return Variant::Byte(static_cast<uint8_t>(r));
        if (type != VarType::Long && r >= -32768 && r <= 32767) return Variant::Integer(static_cast<int16_t>(r));
        if (r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())
            return Variant::Long(static_cast<int32_t>(r));
        return Variant::Double(static_cast<double>(r));
    };
    switch (v.Type()) {
    case VarType::Null: return Variant::Null();
    case VarType::Empty: return Variant::Integer(0);
    case VarType::Boolean: return fit(whole(v.AsBoolean() ? -1 : 0), VarType::Integer);
    case VarType::Byte: return fit(whole(v.AsByte()), VarType::Byte);
    case VarType::Integer: return fit(whole(v.AsInteger()), VarType::Integer);
    case VarType::Long: return fit(whole(v.AsLong()), VarType::Long);
    case VarType::Single: return Variant::Single(static_cast<float>(real(v.AsSingle())));
    case VarType::Double: return Variant::Double(real(v.AsDouble()));
    case VarType::Date: return Variant::Date(real(v.AsDate()));
    case VarType::Currency: {
        const double r = real(static_cast<double>(v.AsCurrency()) / kCurrencyScale) * kCurrencyScale;
        if (!(std::fabs(r) < 9.2233720368547758e18)) ThrowError(ScriptError::Overflow);
        return Variant::Currency(static_cast<int64_t>(std::llround(r)));
    }
    case VarType::String: return Variant::Double(real(ToDouble(v)));
    default: ThrowMismatch();
    }
}

int64_t Same(int64_t n) { return n; }

Variant Abs(Context&, Args args) {
    return KeepSubtype(args[0], [](int64_t n) { return n < 0 ? -n : n; }, [](double d) { return std::fabs(d); });
}

Variant Fix(Context&, Args args) {
    return KeepSubtype(args[0], Same, [](double d) { return std::trunc(d); });
}

Variant Int(Context&, Args args) {
    return KeepSubtype(args[0], Same, [](double d) { return std::floor(d); });
}

// Rounds to `digits` decimals, a half to the even neighbour. A product
// such as 2.675 * 100 lands a hair below the half it stands for: values
// within a few units of the last place of a half count as the half.
double RoundToDigits(double value, int digits) {
    if (digits > 22) return value;
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    double rounded;
    if (std::fabs(fraction - 0.5) <= std::fabs(scaled) * 4 * DBL_EPSILON) rounded = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    else rounded = std::round(scaled);
    return rounded / scale;
}

Variant Round(Context&, Args args) {
    const int32_t digits = args.IsMissing(1) ? 0 : CountArgument(args[1], 0);
    return KeepSubtype(args[0], Same, [digits](double d) { return RoundToDigits(d, digits); });
}

Variant Sgn(Context&, Args args) {
    const double d = ToDouble(args[0]);
    return Variant::Integer(static_cast<int16_t>(d > 0 ? 1 : d < 0 ? -1 : 0));
}

// The elementary functions take a Double and give one; values outside
// their domain are invalid arguments, results too large overflow.
double CheckedResult(double r) {
    if (std::isnan(r)) ThrowInvalidArgument();
    if (std::isinf(r)) ThrowError(ScriptError::Overflow);
    return r;
}

Variant Atn(Context&, Args args) { return Variant::Double(std::atan(ToDouble(args[0]))); }
Variant Cos(Context&, Args args) { return Variant::Double(CheckedResult(std::cos(ToDouble(args[0])))); }
Variant Sin(Context&, Args args) { return Variant::Double(CheckedResult(std::sin(ToDouble(args[0])))); }
Variant Tan(Context&, Args args) { return Variant::Double(CheckedResult(std::tan(ToDouble(args[0])))); }
Variant Exp(Context&, Args args) { return Variant::Double(CheckedResult(std::exp(ToDouble(args[0])))); }

Variant Log(Context&, Args args) {
    const double d = ToDouble(args[0]);
    if (d <= 0) ThrowInvalidArgument();
    return Variant::Double(std::log(d));
}

Variant Sqr(Context&, Args args) {
    const double d = ToDouble(args[0]);
    if (d < 0) ThrowInvalidArgument();
    return Variant::Double(std::sqrt(d));
}

// Hex and Oct write the two's complement of the number at its own width:
// 8 bits for a Byte, 16 for an Integer (Hex(-1) is "FFFF"), 32 otherwise.
Variant InBase(const Variant& input, int base) {
    Variant holder;
    const Variant& v = ValueOf(input, holder);
    uint32_t bits = 0;
    switch (v.Type()) {
    case VarType::Null: return Variant::Null();
    case VarType::Byte: bits = v.AsByte(); break;
    case VarType::Boolean:
    case VarType::Integer: bits = static_cast<uint16_t>(ToInteger(v)); break;
    default: bits = static_cast<uint32_t>(ToLong(v)); break;
    }
    return Variant(QString::number(bits, base).toUpper());
}

Variant Hex(Context&, Args args) { return InBase(args[0], 16); }
Variant Oct(Context&, Args args) { return InBase(args[0], 8); }

Variant RGB(Context&, Args args) {
    int32_t color = 0;
    for (int i = 2; i >= 0; --i) {
        const int32_t part = CountArgument(args[i], 0);
        color = color * 256 + std::min(part, 255);
    }
    return Variant::Long(color);
}

} // namespace

void AddMathFunctions(BuiltinTable& table) {
    table.AddFunction(QStringLiteral("Abs"), 1, 1, Abs);
    table.AddFunction(QStringLiteral("Fix"), 1, 1, Fix);
    table.AddFunction(QStringLiteral("Int"), 1, 1, Int);
    table.AddFunction(QStringLiteral("Round"), 1, 2, Round);
    table.AddFunction(QStringLiteral("Sgn"), 1, 1, Sgn);
    table.AddFunction(QStringLiteral("Atn"), 1, 1, Atn);
    table.AddFunction(QStringLiteral("Cos"), 1, 1, Cos);
    table.AddFunction(QStringLiteral("Sin"), 1, 1, Sin);
    table.AddFunction(QStringLiteral("Tan"), 1, 1, Tan);
    table.AddFunction(QStringLiteral("Exp"), 1, 1, Exp);
    table.AddFunction(QStringLiteral("Log"), 1, 1, Log);
    table.AddFunction(QStringLiteral("Sqr"), 1, 1, Sqr);
    table.AddFunction(QStringLiteral("Hex"), 1, 1, Hex);
    table.AddFunction(QStringLiteral("Oct"), 1, 1, Oct);
    table.AddFunction(QStringLiteral("RGB"), 3, 3, RGB);
}

} // namespace storyloom::vbs
