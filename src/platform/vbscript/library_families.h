#pragma once

namespace storyloom::vbs {

class BuiltinTable;

// The families of the built-in library, each adding its functions,
// constants and classes to the table (called from AddStandardLibrary).
void AddStringFunctions(BuiltinTable& table);
void AddMathFunctions(BuiltinTable& table);
void AddRandomFunctions(BuiltinTable& table);
void AddConversionFunctions(BuiltinTable& table);
void AddTypeFunctions(BuiltinTable& table);
void AddArrayFunctions(BuiltinTable& table);
void AddLocaleFunctions(BuiltinTable& table);
void AddDateFunctions(BuiltinTable& table);
void AddFormatFunctions(BuiltinTable& table);
void AddConstants(BuiltinTable& table);
void AddInteractionFunctions(BuiltinTable& table);
void AddDictionaryClass(BuiltinTable& table);
void AddRegExpClass(BuiltinTable& table);
void AddFileSystemObjectClass(BuiltinTable& table);

} // namespace storyloom::vbs
