/*
 * Turns an error number into a ScriptError with its standard text and source, and renders that
 * error for the host. The one-number constructor looks the number up in a static table of texts
 * and picks the source from the number's range. The other constructors let the caller supply the
 * description, and also the source. HostMessage appends the optional detail to the description,
 * and what() caches that message as a narrow string for code that catches std::exception. The
 * ThrowError helpers cover the common case of throwing the standard error for a number, with or
 * without a detail.
 */
#include "platform/vbscript/script_error.h"

#include <QHash>

namespace storyloom::vbs {

namespace {

// Maps numbers to the texts Err.Description gets for them. Run-time numbers and the 1001 to 1058
// compilation numbers share one table. The time-out entry is keyed by the ScriptError enum
// constant, so it follows that value.
const QHash<int32_t, QString>& StandardTexts() {
    // A function-local static, built on the first call and shared by every later lookup; C++ makes
    // that first initialization thread-safe.
    static const QHash<int32_t, QString> texts = {
        {5, QStringLiteral("Invalid procedure call or argument")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {10, QStringLiteral("This array is fixed or temporarily locked")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {14, QStringLiteral("Out of string space")},
        {17, QStringLiteral("Can't perform requested operation")},
        {28, QStringLiteral("Out of stack space")},
        {35, QStringLiteral("Sub or Function not defined")},
        {48, QStringLiteral("Error in loading DLL")},
        {51, QStringLiteral("Internal error")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {54, QStringLiteral("Bad file mode")},
        {55, QStringLiteral("File already open")},
        {57, QStringLiteral("Device I/O error")},
        {58, QStringLiteral("File already exists")},
        {61, QStringLiteral("Disk full")},
        {62, QStringLiteral("Input past end of file")},
        {67, QStringLiteral("Too many files")},
        {68, QStringLiteral("Device unavailable")},
        {70, QStringLiteral("Permission denied")},
        {71, QStringLiteral("Disk not ready")},
        {74, QStringLiteral("Can't rename with different drive")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {91, QStringLiteral("Object variable not set")},
        {92, QStringLiteral("For loop not initialized")},
        {94, QStringLiteral("Invalid use of Null")},
        {322, QStringLiteral("Can't create necessary temporary file")},
        {424, QStringLiteral("Object required")},
        {429, QStringLiteral("ActiveX component can't create object")},
        {430, QStringLiteral("Class doesn't support Automation")},
        {432, QStringLiteral("File name or class name not found during Automation operation")},
        {438, QStringLiteral("Object doesn't support this property or method")},
        {440, QStringLiteral("Automation error")},
        {445, QStringLiteral("Object doesn't support this action")},
        {446, QStringLiteral("Object doesn't support named arguments")},
        {447, QStringLiteral("Object doesn't support current locale setting")},
        {448, QStringLiteral("Named argument not found")},
        {449, QStringLiteral("Argument not optional")},
        {450, QStringLiteral("Wrong number of arguments or invalid property assignment")},
        {451, QStringLiteral("Object not a collection")},
        {453, QStringLiteral("Specified DLL function not found")},
        {457, QStringLiteral("This key is already associated with an element of this collection")},
        {458, QStringLiteral("Variable uses an Automation type not supported in VBScript")},
        {462, QStringLiteral("The remote server machine does not exist or is unavailable")},
        {481, QStringLiteral("Invalid picture")},
        {500, QStringLiteral("Variable is undefined")},
        {501, QStringLiteral("Illegal assignment")},
        {502, QStringLiteral("Object not safe for scripting")},
        {503, QStringLiteral("Object not safe for initializing")},
        {504, QStringLiteral("Object not safe for creating")},
        {505, QStringLiteral("Invalid or unqualified reference")},
        {506, QStringLiteral("Class not defined")},
        {507, QStringLiteral("An exception occurred")},
        {5008, QStringLiteral("Illegal assignment")},
        {5017, QStringLiteral("Syntax error in regular expression")},
        {5018, QStringLiteral("Unexpected quantifier")},
        {5019, QStringLiteral("Expected ']' in regular expression")},
        {5020, QStringLiteral("Expected ')' in regular expression")},
        {5021, QStringLiteral("Invalid range in character set")},
        {32811, QStringLiteral("Element not found")},
        {32812, QStringLiteral("The specified date is not available in the current locale's calendar")},
        {1001, QStringLiteral("Out of memory")},
        {1002, QStringLiteral("Syntax error")},
        {1003, QStringLiteral("Expected ':'")},
        {1005, QStringLiteral("Expected '('")},
        {1006, QStringLiteral("Expected ')'")},
        {1007, QStringLiteral("Expected ']'")},
        {1010, QStringLiteral("Expected identifier")},
        {1011, QStringLiteral("Expected '='")},
        {1012, QStringLiteral("Expected 'If'")},
        {1013, QStringLiteral("Expected 'To'")},
        {1014, QStringLiteral("Expected 'End'")},
        {1015, QStringLiteral("Expected 'Function'")},
        {1016, QStringLiteral("Expected 'Sub'")},
        {1017, QStringLiteral("Expected 'Then'")},
        {1018, QStringLiteral("Expected 'Wend'")},
        {1019, QStringLiteral("Expected 'Loop'")},
        {1020, QStringLiteral("Expected 'Next'")},
        {1021, QStringLiteral("Expected 'Case'")},
        {1022, QStringLiteral("Expected 'Select'")},
        {1023, QStringLiteral("Expected expression")},
        {1024, QStringLiteral("Expected statement")},
        {1025, QStringLiteral("Expected end of statement")},
        {1026, QStringLiteral("Expected integer constant")},
        {1027, QStringLiteral("Expected 'While' or 'Until'")},
        {1028, QStringLiteral("Expected 'While', 'Until' or end of statement")},
        {1029, QStringLiteral("Expected 'With'")},
        {1030, QStringLiteral("Identifier too long")},
        {1031, QStringLiteral("Invalid number")},
        {1032, QStringLiteral("Invalid character")},
        {1033, QStringLiteral("Unterminated string constant")},
        {1034, QStringLiteral("Unterminated comment")},
        {1037, QStringLiteral("Invalid use of 'Me' keyword")},
        {1038, QStringLiteral("'loop' without 'do'")},
        {1039, QStringLiteral("Invalid 'exit' statement")},
        {1040, QStringLiteral("Invalid 'for' loop control variable")},
        {1041, QStringLiteral("Name redefined")},
        {1042, QStringLiteral("Must be first statement on the line")},
        {1043, QStringLiteral("Cannot assign to non-ByVal argument")},
        {1044, QStringLiteral("Cannot use parentheses when calling a Sub")},
        {1045, QStringLiteral("Expected literal constant")},
        {1046, QStringLiteral("Expected 'In'")},
        {1047, QStringLiteral("Expected 'Class'")},
        {1048, QStringLiteral("Must be defined inside a Class")},
        {1049, QStringLiteral("Expected Let or Set or Get in property declaration")},
        {1050, QStringLiteral("Expected 'Property'")},
        {1051, QStringLiteral("Number of arguments must be consistent across properties specification")},
        {1052, QStringLiteral("Cannot have multiple default property/method in a Class")},
        {1053, QStringLiteral("Class initialize or terminate do not have arguments")},
        {1054, QStringLiteral("Property set or let must have at least one argument")},
        {1055, QStringLiteral("Unexpected 'Next'")},
        {1056, QStringLiteral("'Default' can be specified only on 'Property' or 'Function' or 'Sub'")},
        {1057, QStringLiteral("'Default' specification must also specify 'Public'")},
        {1058, QStringLiteral("'Default' specification can only be on Property Get")},
        {ScriptError::ScriptTimedOut, QStringLiteral("Script execution timed out")},
    };
    return texts;
}

} // namespace

// Both standard parts come from the number. For example, ScriptError(13) gets "Type mismatch" and
// "VBScript runtime error", while a number missing from the table gets an empty description.
ScriptError::ScriptError(int32_t number)
    : ScriptError(number, StandardDescription(number), StandardSource(number)) {}

// Keeps the caller's description but still derives the source from the number, so (1002, "Bad
// token") gets "VBScript compilation error".
ScriptError::ScriptError(int32_t number, const QString& description)
    : ScriptError(number, description, StandardSource(number)) {}

// The target of the other two constructors. Help file, help context, detail and position keep
// their empty or 0 defaults.
ScriptError::ScriptError(int32_t number, const QString& description, const QString& source)
    : number_(number), description_(description), source_(source) {}

QString ScriptError::StandardDescription(int32_t number) {
    // QHash::value returns a default-constructed QString when the key is absent, so numbers
    // outside the table, such as kObjectErrorBase + 1, give "".
    return StandardTexts().value(number);
}

QString ScriptError::StandardSource(int32_t number) {
    // Uses the same 1001 to 1099 range as IsCompileError. So 1025 reads as a compilation error,
    // while 5017 and ScriptTimedOut fall on the run-time side.
    return number >= 1001 && number <= 1099 ? QStringLiteral("VBScript compilation error")
                                             : QStringLiteral("VBScript runtime error");
}

QString ScriptError::HostMessage() const {
    // Without a detail the description is returned unchanged. With one, description "Object
    // required" and detail "obj" give "Object required: 'obj'".
    if (detail_.isEmpty()) return description_;
    return description_ + QStringLiteral(": '") + detail_ + QLatin1Char('\'');
}

const char* ScriptError::what() const noexcept {
    // The message is built on the first call only and kept in the mutable what_. Repeated calls
    // reuse it, and the returned pointer stays valid while the error object lives.
    if (what_.empty()) what_ = HostMessage().toStdString();
    return what_.c_str();
}

// Uses the one-number constructor, so the thrown error carries the standard text and source.
void ThrowError(int32_t number) {
    throw ScriptError(number);
}

// WithDetail returns a reference to the temporary, and the throw expression copies that into the
// exception object, detail included.
void ThrowError(int32_t number, const QString& detail) {
    throw ScriptError(number).WithDetail(detail);
}

} // namespace storyloom::vbs
