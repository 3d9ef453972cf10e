/*
 * Builds the run-time's errors. The one-argument constructor looks up the standard text for its
 * number, and both forms keep the number and the description. The same text also becomes what() of
 * std::runtime_error.
 */
#include "platform/runtime_error.h"

namespace storyloom {

// Delegates to the two-argument form with the standard text for the number.
RuntimeError::RuntimeError(int number)
    : RuntimeError(number, StandardDescription(number)) {}

// what() gets the description converted by toStdString. number_ and description_ keep the original
// values for the error report.
RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

QString RuntimeError::StandardDescription(int number) {
    switch (number) {
    case InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case Overflow: return QStringLiteral("Overflow");
    case SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case InternalError: return QStringLiteral("Internal error");
    case BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case FileNotFound: return QStringLiteral("File not found");
    case InputPastEndOfFile: return QStringLiteral("Input past end of file");
    case PathFileAccessError: return QStringLiteral("Path/File access error");
    case PathNotFound: return QStringLiteral("Path not found");
    case ElementDoesNotExist: return QStringLiteral("Control array element doesn't exist");
    case ObjectAlreadyLoaded: return QStringLiteral("Object already loaded");
    case CantUnloadDesignTimeControl: return QStringLiteral("Can't unload controls created at design time");
    case InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case PropertyIsReadOnly: return QStringLiteral("Property is read-only");
    case ObjectDoesntSupportProperty: return QStringLiteral("Object doesn't support this property or method");
    case WrongNumberOfArguments: return QStringLiteral("Wrong number of arguments or invalid property assignment");
    case InvalidPicture: return QStringLiteral("Invalid picture");
    // Any number not listed here, including zero or a negative number, gets this generic text.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace storyloom
