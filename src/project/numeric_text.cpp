/*
 * Reads the leading number with one anchored regular expression, so " 2e3x" gives 2000 and "x1"
 * gives 0.
 */
#include "project/numeric_text.h"

#include <QRegularExpression>

namespace storyloom {

double Val(const QString& text) {
    static const QRegularExpression kLeadingNumber(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = kLeadingNumber.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

} // namespace storyloom
