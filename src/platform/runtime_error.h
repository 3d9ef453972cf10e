#pragma once

#include <QString>
#include <stdexcept>

namespace storyloom {

// A failure in the words of the run-time the games were written for. Readers
// and platform calls throw it; the procedure that called them catches it at
// its boundary and shows the standard error report with Description().
class RuntimeError : public std::runtime_error {
public:
    enum Number {
        InvalidProcedureCall = 5,
        Overflow = 6,
        SubscriptOutOfRange = 9,
        TypeMismatch = 13,
        InternalError = 51,
        BadFileNameOrNumber = 52,
        FileNotFound = 53,
        InputPastEndOfFile = 62,
        PathFileAccessError = 75,
        PathNotFound = 76,
        ElementDoesNotExist = 340,
        ObjectAlreadyLoaded = 360,
        CantUnloadDesignTimeControl = 362,
        InvalidPropertyValue = 380,
        PropertyIsReadOnly = 383,
        ObjectDoesntSupportProperty = 438,
        WrongNumberOfArguments = 450,
        InvalidPicture = 481,
    };

    explicit RuntimeError(int number);
    RuntimeError(int number, const QString& description);

    int number() const { return number_; }
    const QString& description() const { return description_; }

    // The run-time's own text for the numbers above ("Type mismatch", ...).
    static QString StandardDescription(int number);

private:
    int number_;
    QString description_;
};

} // namespace storyloom
