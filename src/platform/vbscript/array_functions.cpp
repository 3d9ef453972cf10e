// The array functions: Array, LBound, UBound, Split, Join, Filter.

#include "platform/vbscript/array_data.h"
#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"

namespace storyloom::vbs {

namespace {

// Each argument is copied into a zero-based array; with no arguments the array has one dimension
// of count 0, so UBound gives -1.
Variant Array(Context&, Args args) {
    std::vector<Variant> values;
    values.reserve(args.size());
    for (int i = 0; i < args.size(); ++i) values.push_back(args[i]);
    return Variant(ArrayData::FromValues(std::move(values)));
}

const ArrayData& ArrayArgument(const Variant& v) {
    // Null is tested before the array check, so a Null argument reports Invalid use of Null rather
    // than Type mismatch.
    if (v.IsNull()) ThrowError(ScriptError::InvalidUseOfNull);
    if (!v.IsArray()) ThrowError(ScriptError::TypeMismatch);
    return *v.AsArray();
}

const ArrayBound& BoundArgument(Args args) {
    const ArrayData& array = ArrayArgument(args[0]);
    const int32_t dimension = LongOr(args, 1, 1);
    // The script's dimension is 1-based and defaults to 1; an unallocated array has no dimensions,
    // so LBound and UBound of it are always out of range.
    if (dimension < 1 || dimension > array.Dimensions()) ThrowError(ScriptError::SubscriptOutOfRange);
    return array.Bound(dimension - 1);
}

Variant LBound(Context&, Args args) { return Variant::Long(BoundArgument(args).lower); }
Variant UBound(Context&, Args args) { return Variant::Long(BoundArgument(args).Upper()); }

// The elements of a one-dimensional array as text.
QStringList TextsOf(const Variant& v) {
    const ArrayData& array = ArrayArgument(v);
    // Multi-dimensional arrays are rejected with Invalid procedure call.
    if (array.Dimensions() != 1) ThrowInvalidArgument();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(array.Size()));
    for (const Variant& element : array.Elements()) texts.append(ToString(element));
    return texts;
}

QString TextArgument(const Args& args, int i, const QString& fallback) {
    return args.IsMissing(i) ? fallback : ToString(args[i]);
}

Variant Split(Context&, Args args) {
    const QString expression = ToString(args[0]);
    const QString delimiter = TextArgument(args, 1, QStringLiteral(" "));
    // A limit of -1 means no limit; CountArgument rejects anything below -1.
    const int32_t limit = args.IsMissing(2) ? -1 : CountArgument(args[2], -1);
    const Qt::CaseSensitivity cs = IsTextCompare(args, 3) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QStringList parts;
    // An empty expression or a limit of 0 gives an empty array, whose UBound is -1.
    if (expression.isEmpty() || limit == 0) return StringArray(parts);
    // An empty delimiter gives the whole expression as the only element.
    if (delimiter.isEmpty()) return StringArray({expression});
    qsizetype from = 0;
    // Splitting stops after limit - 1 pieces so that the final append adds the rest unsplit:
    // Split("a,b,c", ",", 2) finds the comma at 1, adds "a", stops at one piece, then adds "b,c".
    for (qsizetype at; (limit < 0 || parts.size() < limit - 1) && (at = expression.indexOf(delimiter, from, cs)) >= 0;) {
        parts.append(expression.mid(from, at - from));
        from = at + delimiter.size();
    }
    // A trailing delimiter leaves an empty last element: "a," gives "a" and "".
    parts.append(expression.mid(from));
    return StringArray(parts);
}

Variant Join(Context&, Args args) {
    // Each element goes through ToString, and the separator defaults to a single space.
    return Variant(TextsOf(args[0]).join(TextArgument(args, 1, QStringLiteral(" "))));
}

// The elements that contain `value` (Include True, the default) or those
// that do not.
Variant Filter(Context&, Args args) {
    const QStringList texts = TextsOf(args[0]);
    const QString value = ToString(args[1]);
    const bool include = BooleanOr(args, 2, true);
    const Qt::CaseSensitivity cs = IsTextCompare(args, 3) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QStringList kept;
    for (const QString& text : texts)
        if (text.contains(value, cs) == include) kept.append(text);
    return StringArray(kept);
}

} // namespace

// Each function is registered with its least and greatest argument counts; Array accepts any
// number.
void AddArrayFunctions(BuiltinTable& table) {
    table.AddFunction(QStringLiteral("Array"), 0, kAnyArgumentCount, Array);
    table.AddFunction(QStringLiteral("LBound"), 1, 2, LBound);
    table.AddFunction(QStringLiteral("UBound"), 1, 2, UBound);
    table.AddFunction(QStringLiteral("Split"), 1, 4, Split);
    table.AddFunction(QStringLiteral("Join"), 1, 2, Join);
    table.AddFunction(QStringLiteral("Filter"), 2, 4, Filter);
}

} // namespace storyloom::vbs
