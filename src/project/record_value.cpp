#include "project/record_value.h"

#include <charconv>

namespace storyloom {

namespace {

// Shortest text that reads back to the same double, point as separator
// whatever the locale.
QString EncodeDouble(double number) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return QString::fromLatin1(buffer, result.ptr - buffer).toUpper();
}

// A string item has no escape for the double quote: one written as is would
// cut the item in two and shift every later item of the file. A single quote
// keeps the text readable and the file intact.
QString EncodeString(const QString& text) {
    QString safe = text;
    safe.replace(u'"', u'\'');
    return u'"' + safe + u'"';
}

} // namespace

QString RecordValue::Encoded() const {
    struct Encoder {
        QString operator()(const QString& text) const { return EncodeString(text); }
        QString operator()(qint64 number) const { return QString::number(number); }
        QString operator()(double number) const { return EncodeDouble(number); }
        QString operator()(bool flag) const { return flag ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"); }
        QString operator()(RecordEmpty) const { return {}; }
        QString operator()(const RecordForm& form) const { return form.text; }
    };
    return std::visit(Encoder{}, value_);
}

} // namespace storyloom
