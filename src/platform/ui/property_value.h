#pragma once

#include "platform/ui/picture.h"
#include "platform/ui/vb_color.h"

#include <QString>
#include <QVariant>

namespace storyloom {

// Conversions of values given to control properties, with the coercions
// scripts rely on: numbers given as text, True as -1, any value as text.
// A value that does not convert throws RuntimeError "Type mismatch"; a number
// outside the property's range throws "Overflow".
double PropertyToDouble(const QVariant& value);
int PropertyToInt(const QVariant& value); // rounded half to even, 16-bit range
bool PropertyToBool(const QVariant& value);
QString PropertyToText(const QVariant& value);
VbColor PropertyToColor(const QVariant& value);
Picture PropertyToPicture(const QVariant& value); // an empty value is no picture

// How a colour reads back: a signed 32-bit number, as scripts compare it.
QVariant ColorProperty(VbColor color);

} // namespace storyloom
