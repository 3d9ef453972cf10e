/*
 * Converts script variants to and from record-file values for saving variant variables. Strings,
 * numbers and booleans map to record values directly. Null, dates and errors become hash forms
 * such as "#NULL#", and other types are written empty. On reading, a hash item is matched against
 * those forms and otherwise kept as its text. A plain item becomes the first of Integer, Long or
 * Double that holds it.
 */
#include "state/variant_record.h"

#include "platform/vbscript/date_time.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace storyloom {

namespace {

using vbs::VarType;
using vbs::Variant;

QString TwoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

QString DateForm(double serial) {
    const vbs::DateParts p = vbs::PartsFromSerial(serial);
    const QString day = QStringLiteral("%1-%2-%3").arg(p.year).arg(TwoDigits(p.month), TwoDigits(p.day));
    const QString time = QStringLiteral("%1:%2:%3").arg(TwoDigits(p.hour), TwoDigits(p.minute), TwoDigits(p.second));
    // A serial of exactly 0 has neither a day nor a time part, so only the date is written.
    const bool hasDay = std::trunc(serial) != 0;
    const bool hasTime = serial != std::trunc(serial);
    if (hasDay && hasTime) return u'#' + day + u' ' + time + u'#';
    return u'#' + (hasTime ? time : day) + u'#';
}

std::optional<double> SerialOfForm(const QString& inner) {
    static const QRegularExpression kForm(
        QStringLiteral("^(?:(\\d{1,4})-(\\d{1,2})-(\\d{1,2}))?\\s*(?:(\\d{1,2}):(\\d{2}):(\\d{2}))?$"));
    const auto match = kForm.match(inner.trimmed());
    // The pattern lets both halves be absent, so a blank inner text has to be rejected separately.
    if (!match.hasMatch() || inner.trimmed().isEmpty()) return std::nullopt;
    vbs::DateParts parts;
    if (match.hasCaptured(1)) {
        parts.year = match.captured(1).toInt();
        parts.month = match.captured(2).toInt();
        parts.day = match.captured(3).toInt();
    }
    if (match.hasCaptured(4)) {
        parts.hour = match.captured(4).toInt();
        parts.minute = match.captured(5).toInt();
        parts.second = match.captured(6).toInt();
    }
    const double serial = vbs::SerialFromParts(parts);
    // A matching form whose serial IsValidDate rejects is not a date; the hash text is then kept
    // as a string.
    if (!vbs::IsValidDate(serial)) return std::nullopt;
    return serial;
}

Variant HashFormValue(const QString& form) {
    // Drops the first and last characters, the two hashes.
    const QString inner = form.mid(1, form.size() - 2);
    if (inner.compare(u"TRUE", Qt::CaseInsensitive) == 0) return Variant::Boolean(true);
    if (inner.compare(u"FALSE", Qt::CaseInsensitive) == 0) return Variant::Boolean(false);
    if (inner.compare(u"NULL", Qt::CaseInsensitive) == 0) return Variant::Null();
    if (inner.startsWith(u"ERROR", Qt::CaseInsensitive)) {
        bool ok = false;
        // "#ERROR 53#" gives Error 53; "ERROR" without a valid number goes on to the date test
        // and, failing that, stays text.
        const int code = inner.mid(5).trimmed().toInt(&ok);
        if (ok) return Variant::Error(code);
    }
    if (const auto serial = SerialOfForm(inner)) return Variant::Date(*serial);
    return Variant(form);
}

Variant NumberValue(const QString& text) {
    bool whole = false;
    const qlonglong n = text.toLongLong(&whole);
    // Whole numbers from -32768 to 32767 become Integer and larger 32-bit ones become Long, so
    // 40000 reads back as Long.
    if (whole && n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max())
        return Variant::Integer(int16_t(n));
    if (whole && n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
        return Variant::Long(int32_t(n));
    bool ok = false;
    QString normalised = text;
    // The exponent letters d and D are read as e, so "1.5D3" gives Double 1500; text that still
    // fails to parse is kept as a string.
    const double d = normalised.replace(u'd', u'e').replace(u'D', u'e').toDouble(&ok);
    return ok ? Variant::Double(d) : Variant(text);
}

} // namespace

RecordValue RecordValueOf(const Variant& value) {
    switch (value.Type()) {
    case VarType::String: return value.AsString();
    case VarType::Integer: return int(value.AsInteger());
    case VarType::Long: return int(value.AsLong());
    case VarType::Byte: return int(value.AsByte());
    case VarType::Single: return double(value.AsSingle());
    case VarType::Double: return value.AsDouble();
    // Currency is held scaled by kCurrencyScale and is written as a plain double, so it does not
    // read back as Currency.
    case VarType::Currency: return double(value.AsCurrency()) / double(vbs::kCurrencyScale);
    case VarType::Boolean: return value.AsBoolean();
    case VarType::Null: return RecordForm{QStringLiteral("#NULL#")};
    case VarType::Date: return RecordForm{DateForm(value.AsDate())};
    case VarType::Error: return RecordForm{QStringLiteral("#ERROR %1#").arg(value.AsError())};
    default: return RecordEmpty{};
    }
}

Variant VariantOf(const RecordItem& item) {
    switch (item.form) {
    case RecordItem::Form::Empty: return Variant();
    case RecordItem::Form::Quoted: return Variant(item.text);
    case RecordItem::Form::Hash: return HashFormValue(item.text);
    case RecordItem::Form::Plain: return NumberValue(item.text);
    }
    return Variant();
}

} // namespace storyloom
