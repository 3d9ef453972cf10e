#pragma once

#include "platform/vbscript/variant.h"
#include "state/class_variable.h"
#include "state/class_variable_variant.h"
#include "state/keyed_collection.h"

namespace storyloom {

// The integer variables (and the Disappear list, which reuses the pair of a
// name and a 16-bit number).
using VariablesCollection = KeyedCollection<ClassVariable, qint16>;
// The variant variables.
using VariantCollection = KeyedCollection<ClassVariableVariant, vbs::Variant>;

} // namespace storyloom
