#pragma once

#include "platform/vbscript/variant.h"
#include "state/variables_collection.h"

#include <QString>
#include <QtGlobal>

namespace storyloom {

// The game's progress: the integer and variant variables of the project and
// the hotspots removed for the rest of the game. The game window owns one;
// the lists live as long as it does and are never replaced, so that
// references to them (the script engine, the variables window) stay valid.
class ProjectVariables {
public:
    VariablesCollection Variables;
    VariantCollection VariablesVariant;
    // Not variables: one member per hotspot an action made disappear, Name =
    // frame name, Value = hotspot number.
    VariablesCollection Disappear;

    // Empties all three lists (the reset before a new or a loaded game).
    void Clear();

    // Rebuilds both variable lists from ConfigPath + "Variables", every value
    // 0; Disappear is left alone. A failure shows the standard error report;
    // the variables read before it stay.
    void LoadVariables();

    // Sets every integer variable of that name (exact, case-sensitive);
    // NewValue -1 flips the lowest bit of each instead. An unknown name
    // changes nothing and reports nothing.
    void ChangeVariableValue(const QString& VariableName, qint16 NewValue);
    // Sets every variant variable of that name to a copy of NewValue (-1 is
    // stored as it is).
    void ChangeVariableVariantValue(const QString& VariableName, const vbs::Variant& NewValue);
    // The value of the first integer variable of that name, or
    // kMissingVariable. A variable that holds that very value cannot be told
    // from a missing one, and callers rely on that.
    qint16 GetVariableValue(const QString& VariableName) const;

    static constexpr qint16 kMissingVariable = -32000;
    // The value ChangeVariableValue reads as "invert".
    static constexpr qint16 kInvert = -1;
};

} // namespace storyloom
