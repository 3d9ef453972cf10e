#pragma once

#include <QString>
#include <exception>
#include <string>

namespace storyloom::vbs {

// An error raised while compiling or running a script, with the number and
// text scripts see in Err, and where it happened. Everything in the engine
// that fails throws it; host objects and built-in functions throw it too.
class ScriptError : public std::exception {
public:
    enum Number : int32_t {
        // Run-time errors.
        InvalidProcedureCall = 5,
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        ArrayFixedOrLocked = 10,
        DivisionByZero = 11,
        TypeMismatch = 13,
        OutOfStringSpace = 14,
        OutOfStackSpace = 28,
        SubOrFunctionNotDefined = 35,
        BadFileNameOrNumber = 52,
        FileNotFound = 53,
        BadFileMode = 54,
        FileAlreadyExists = 58,
        InputPastEndOfFile = 62,
        PermissionDenied = 70,
        PathFileAccessError = 75,
        PathNotFound = 76,
        ObjectVariableNotSet = 91,
        ForLoopNotInitialized = 92,
        InvalidUseOfNull = 94,
        ObjectRequired = 424,
        CannotCreateObject = 429,
        ObjectDoesNotSupportMember = 438,
        ObjectDoesNotSupportAction = 445,
        ArgumentNotOptional = 449,
        WrongArgumentCount = 450,
        ObjectNotCollection = 451,
        KeyAlreadyAssociated = 457,
        InvalidPicture = 481,
        VariableUndefined = 500,
        IllegalAssignment = 501,
        InvalidOrUnqualifiedReference = 505,
        ClassNotDefined = 506,
        ElementNotFound = 32811,
        // Compilation errors.
        SyntaxError = 1002,
        ExpectedColon = 1003,
        ExpectedLeftParen = 1005,
        ExpectedRightParen = 1006,
        ExpectedRightBracket = 1007,
        ExpectedIdentifier = 1010,
        ExpectedEquals = 1011,
        ExpectedIf = 1012,
        ExpectedTo = 1013,
        ExpectedEnd = 1014,
        ExpectedFunction = 1015,
        ExpectedSub = 1016,
        ExpectedThen = 1017,
        ExpectedWend = 1018,
        ExpectedLoop = 1019,
        ExpectedNext = 1020,
        ExpectedCase = 1021,
        ExpectedSelect = 1022,
        ExpectedExpression = 1023,
        ExpectedStatement = 1024,
        ExpectedEndOfStatement = 1025,
        ExpectedIntegerConstant = 1026,
        ExpectedWhileOrUntil = 1027,
        ExpectedWhileUntilOrEndOfStatement = 1028,
        ExpectedWith = 1029,
        IdentifierTooLong = 1030,
        InvalidNumber = 1031,
        InvalidCharacter = 1032,
        UnterminatedString = 1033,
        InvalidUseOfMe = 1037,
        LoopWithoutDo = 1038,
        InvalidExit = 1039,
        InvalidForControlVariable = 1040,
        NameRedefined = 1041,
        MustBeFirstStatementOnLine = 1042,
        CannotAssignToNonByValArgument = 1043,
        CannotUseParenthesesCallingSub = 1044,
        ExpectedLiteralConstant = 1045,
        ExpectedIn = 1046,
        ExpectedClass = 1047,
        MustBeDefinedInsideClass = 1048,
        ExpectedLetSetOrGet = 1049,
        ExpectedProperty = 1050,
        InconsistentPropertyArguments = 1051,
        MultipleDefaults = 1052,
        InitializeOrTerminateWithArguments = 1053,
        PropertyLetSetNeedsArgument = 1054,
        UnexpectedNext = 1055,
        DefaultOnlyOnPropertyFunctionSub = 1056,
        DefaultMustBePublic = 1057,
        DefaultOnlyOnPropertyGet = 1058,
        // The engine's own: the script ran past its time-out.
        ScriptTimedOut = 0x7FFF0001,
    };

    // Base of the numbers scripts use for their own errors (vbObjectError).
    static constexpr int32_t kObjectErrorBase = static_cast<int32_t>(0x80040000u);

    explicit ScriptError(int32_t number);
    ScriptError(int32_t number, const QString& description);
    ScriptError(int32_t number, const QString& description, const QString& source);

    int32_t number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const QString& helpFile() const { return helpFile_; }
    int32_t helpContext() const { return helpContext_; }
    void SetHelp(const QString& file, int32_t context) {
        helpFile_ = file;
        helpContext_ = context;
    }

    // The name the error is about ('x' in "Variable is undefined: 'x'"),
    // shown to the host but not part of Err.Description.
    const QString& detail() const { return detail_; }
    ScriptError& WithDetail(const QString& name) {
        detail_ = name;
        return *this;
    }

    // Where it happened: 1-based line and column in the code block, and the
    // block's name as given when it was added. 0 when not known yet.
    int line() const { return line_; }
    int column() const { return column_; }
    bool HasPosition() const { return line_ > 0; }
    void SetPosition(int line, int column) {
        line_ = line;
        column_ = column;
    }

    bool IsCompileError() const { return number_ >= 1001 && number_ <= 1099; }
    // The time-out and the exhausted stack are not errors a script may
    // catch: On Error Resume Next would only make them happen again.
    bool IsCatchable() const { return number_ != ScriptTimedOut; }

    // The description as the host shows it: "Variable is undefined: 'x'".
    QString HostMessage() const;

    // The standard text for a number ("Type mismatch"), or "" when the
    // number is not one of the engine's.
    static QString StandardDescription(int32_t number);
    // "VBScript runtime error" or "VBScript compilation error".
    static QString StandardSource(int32_t number);

    const char* what() const noexcept override;

private:
    int32_t number_;
    QString description_;
    QString source_;
    QString helpFile_;
    int32_t helpContext_ = 0;
    QString detail_;
    int line_ = 0;
    int column_ = 0;
    mutable std::string what_;
};

// Throws the standard error for `number`.
[[noreturn]] void ThrowError(int32_t number);
[[noreturn]] void ThrowError(int32_t number, const QString& detail);

} // namespace storyloom::vbs
