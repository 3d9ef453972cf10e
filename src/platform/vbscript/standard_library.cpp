#include "platform/vbscript/builtin_table.h"

namespace storyloom::vbs {

// Each family of built-in functions, constants and classes adds itself
// here with a call such as AddStringFunctions(table).
void AddStandardLibrary(BuiltinTable& table) {
    (void)table;
}

} // namespace storyloom::vbs
