#pragma once

#include <QString>
#include <variant>

namespace storyloom {

// A variant with no value: written as nothing between two separators.
struct RecordEmpty {};

// An item written exactly as given: the #...# forms of values that have no
// plainer encoding (#NULL#, #2004-12-09 10:30:00#).
struct RecordForm {
    QString text;
};

// One item to write into a record file. Integer and Long are written alike,
// so one whole-number kind serves both.
class RecordValue {
public:
    RecordValue(const char* text) : value_(QString::fromUtf8(text)) {}
    RecordValue(const QString& text) : value_(text) {}
    RecordValue(int number) : value_(qint64(number)) {}
    RecordValue(qint64 number) : value_(number) {}
    RecordValue(double number) : value_(number) {}
    RecordValue(bool flag) : value_(flag) {}
    RecordValue(RecordEmpty empty) : value_(empty) {}
    RecordValue(RecordForm form) : value_(std::move(form)) {}

    // The item as it stands in the file: "text", 12, -3.5, #TRUE#, or nothing.
    QString Encoded() const;

private:
    std::variant<QString, qint64, double, bool, RecordEmpty, RecordForm> value_;
};

} // namespace storyloom
