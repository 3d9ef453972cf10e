#pragma once

#include "platform/vbscript/variant.h"
#include "project/record_reader.h"
#include "project/record_value.h"

namespace storyloom {

// How a script value stands in a record file (saved games keep the variant
// variables so): by its current type, in the forms saved games written by
// older players already hold, and back.
//   String "text"      Integer, Long, Byte 12      Single, Double, Currency 1.5
//   Boolean #TRUE#     Empty (nothing)            Null #NULL#
//   Date #2004-12-09 10:30:00# (the date or the time alone when the other is 0)
//   Error #ERROR 13#
// Objects and arrays have no form in a file: they are written empty.
RecordValue RecordValueOf(const vbs::Variant& value);

// The variant an item reads back as: quoted text a String, a whole number an
// Integer or a Long as it fits (a Double beyond that), a number with a
// fraction a Double, #TRUE#/#FALSE# a Boolean, #NULL# Null, a #date# a Date,
// #ERROR n# an Error, nothing Empty. A form it does not know stays its text.
vbs::Variant VariantOf(const RecordItem& item);

} // namespace storyloom
