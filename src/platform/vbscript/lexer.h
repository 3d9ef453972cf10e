#pragma once

#include "platform/vbscript/variant.h"

#include <QString>
#include <vector>

namespace storyloom::vbs {

// The reserved words the parser looks for. Words that are reserved only in
// some places (Property, Default, Step, Error, Explicit, ...) are listed too;
// the parser decides where they are names.
enum class Keyword : uint8_t {
    None,
    And, ByRef, ByVal, Call, Case, Class, Const, Default, Dim, Do, Each, Else, ElseIf, Empty, End,
    Eqv, Erase, Error, Exit, Explicit, False, For, Function, Get, GoTo, If, Imp, In, Is, Let, Loop,
    Me, Mod, New, Next, Not, Nothing, Null, On, Option, Or, Preserve, Private, Property, Public,
    ReDim, Resume, Select, Set, Step, Stop, Sub, Then, To, True, Until, Wend, While, With, Xor,
};

enum class TokenKind : uint8_t {
    Name,        // identifier or keyword (see `keyword`)
    Number,      // `value` holds it
    String,      // `text`
    Date,        // `value`
    Operator,    // `text`: + - * / \ ^ & = <> < > <= >= ( ) , . :=
    LineEnd,     // a line break
    Colon,       // the statement separator
    End,         // end of the text
};

struct Token {
    TokenKind kind = TokenKind::End;
    Keyword keyword = Keyword::None;
    bool spaceBefore = false; // blank (or line start) right before the token
    int line = 1;
    int column = 1;
    QString text;   // names as written, string contents, operators
    Variant value;  // numbers and dates
    bool IsOp(char c) const { return kind == TokenKind::Operator && text.size() == 1 && text[0] == QLatin1Char(c); }
    bool IsOp(const char* op) const { return kind == TokenKind::Operator && text == QLatin1String(op); }
    bool Is(Keyword k) const { return kind == TokenKind::Name && keyword == k; }
    bool IsStatementEnd() const {
        return kind == TokenKind::LineEnd || kind == TokenKind::Colon || kind == TokenKind::End;
    }
};

// Splits code into tokens. Throws ScriptError (compilation errors 1030-1033
// with line and column) for text that is not VBScript.
std::vector<Token> Tokenize(const QString& code);

Keyword KeywordOf(const QString& name);

} // namespace storyloom::vbs
