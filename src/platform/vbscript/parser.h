#pragma once

#include "platform/vbscript/ast.h"

namespace storyloom::vbs {

enum class CompileMode : uint8_t {
    Global,     // AddCode, ExecuteGlobal: declarations and statements
    Local,      // Execute inside a procedure: statements seeing its locals
    Expression, // Eval: one expression
};

// Compiles code into a unit. `outer` is the procedure whose locals the code
// sees (Execute and Eval inside a procedure), or null. Throws ScriptError
// (compilation errors with line and column).
vbs::Ref<Unit> Compile(const QString& code, const QString& name, CompileMode mode, const Procedure* outer);

} // namespace storyloom::vbs
