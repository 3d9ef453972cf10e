#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/library_families.h"

namespace storyloom::vbs {

// Each family of built-in functions, constants and classes adds itself
// here with a call such as AddStringFunctions(table).
void AddStandardLibrary(BuiltinTable& table) {
    AddStringFunctions(table);
    AddMathFunctions(table);
    AddRandomFunctions(table);
    AddConversionFunctions(table);
    AddTypeFunctions(table);
    AddArrayFunctions(table);
    AddLocaleFunctions(table);
    AddDateFunctions(table);
    AddFormatFunctions(table);
    AddConstants(table);
    AddInteractionFunctions(table);
    AddDictionaryClass(table);
    AddRegExpClass(table);
    AddFileSystemObjectClass(table);
}

} // namespace storyloom::vbs
