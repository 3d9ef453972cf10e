/*
 * Converts script values held in QVariant to the types control properties take, raising
 * TypeMismatch for text that is not a number and Overflow for numbers out of range. Every numeric
 * conversion goes through PropertyToDouble, where an empty variant is 0 and True is -1.
 */
#include "platform/ui/property_value.h"

#include "platform/runtime_error.h"

#include <cmath>
#include <limits>

namespace storyloom {

namespace {

double TextToDouble(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    double d = 0;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        // Hex text is read as 32 bits and then taken as signed: &HFFFFFFFF gives -1.
        d = double(qint32(t.mid(2).toUInt(&ok, 16)));
    } else {
        d = t.toDouble(&ok);
    }
    if (!ok) throw RuntimeError(RuntimeError::TypeMismatch);
    return d;
}

} // namespace

double PropertyToDouble(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType: return 0;
    case QMetaType::Bool: return value.toBool() ? -1 : 0;
    case QMetaType::QString: return TextToDouble(value.toString());
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok) throw RuntimeError(RuntimeError::TypeMismatch);
        return d;
    }
    }
}

int PropertyToInt(const QVariant& value) {
    // 2.5 rounds to 2 and 3.5 to 4; results outside -32768 to 32767 overflow.
    const double d = std::nearbyint(PropertyToDouble(value)); // the default rounding mode is half to even
    if (d < std::numeric_limits<qint16>::min() || d > std::numeric_limits<qint16>::max())
        throw RuntimeError(RuntimeError::Overflow);
    return int(d);
}

bool PropertyToBool(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        // "True" and "False" text is accepted in any case; other text must be a number, and any
        // nonzero number is true.
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return PropertyToDouble(value) != 0;
}

QString PropertyToText(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.canConvert<QString>()) return value.toString();
    throw RuntimeError(RuntimeError::TypeMismatch);
}

VbColor PropertyToColor(const QVariant& value) {
    const double d = std::nearbyint(PropertyToDouble(value));
    // Accepts both the signed and the unsigned 32-bit ranges, so -1 and 4294967295 are both taken.
    if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<quint32>::max())
        throw RuntimeError(RuntimeError::Overflow);
    return VbColor(qint64(d));
}

Picture PropertyToPicture(const QVariant& value) {
    // An empty or null value gives an empty Picture.
    if (!value.isValid() || value.isNull()) return {};
    if (value.canConvert<Picture>()) return value.value<Picture>();
    if (value.typeId() == QMetaType::QImage) return Picture(value.value<QImage>());
    throw RuntimeError(RuntimeError::TypeMismatch);
}

QVariant ColorProperty(VbColor color) { return QVariant(qint32(color)); }

} // namespace storyloom
