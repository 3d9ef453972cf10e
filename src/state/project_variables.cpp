#include "state/project_variables.h"

#include "project/procedure_guard.h"
#include "project/project_paths.h"
#include "project/record_reader.h"

namespace storyloom {

namespace {

// The line that divides the file: names after it are variant variables.
const QString kVariantMarker = QStringLiteral("***");

ProcedureReport ChangeFailure(const QString& variableName) {
    return {QStringLiteral(" Unable to change the value of the following variable: '") + variableName +
                QStringLiteral("'. The variable may have been removed during the project creation."),
            false, false};
}

} // namespace

void ProjectVariables::Clear() {
    Variables.Clear();
    VariablesVariant.Clear();
    Disappear.Clear();
}

void ProjectVariables::LoadVariables() {
    Variables.Clear();
    VariablesVariant.Clear();
    RunProcedure({QStringLiteral(" Unable to load variables list."), false, false}, [this] {
        RecordReader reader = RecordReader::Open(ProjectPaths().ConfigPath + QStringLiteral("Variables"));
        reader.SkipItem(); // the editor's header
        bool variants = false;
        while (!reader.AtEnd()) {
            const QString name = reader.ReadString();
            if (name == kVariantMarker)
                variants = true;
            else if (variants)
                VariablesVariant.Add(name, vbs::Variant::Integer(0));
            else
                Variables.Add(name, 0);
        }
    });
}

// The walks fix the count before they start and go through positions, so
// that a list changed under them fails the procedure (and is reported)
// instead of reading past its end; members already changed keep their
// values.
void ProjectVariables::ChangeVariableValue(const QString& VariableName, qint16 NewValue) {
    RunProcedure(ChangeFailure(VariableName), [&] {
        const int count = Variables.Count();
        for (int i = 1; i <= count; ++i) {
            ClassVariable& variable = *Variables.Item(i);
            if (variable.Name() != VariableName) continue;
            variable.SetValue(NewValue == kInvert ? qint16(variable.Value() ^ 1) : NewValue);
        }
    });
}

void ProjectVariables::ChangeVariableVariantValue(const QString& VariableName, const vbs::Variant& NewValue) {
    RunProcedure(ChangeFailure(VariableName), [&] {
        const int count = VariablesVariant.Count();
        for (int i = 1; i <= count; ++i) {
            ClassVariableVariant& variable = *VariablesVariant.Item(i);
            if (variable.Name() == VariableName) variable.SetValue(NewValue);
        }
    });
}

qint16 ProjectVariables::GetVariableValue(const QString& VariableName) const {
    for (const auto& variable : Variables)
        if (variable->Name() == VariableName) return variable->Value();
    return kMissingVariable;
}

} // namespace storyloom
