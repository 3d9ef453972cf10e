#pragma once

#include <QByteArray>
#include <QString>

namespace storyloom::vbs {

class Context;

// The code page of "ANSI" text: what Asc and Chr count in and how text
// files without a byte-order mark are read and written. The system the
// script runs on decides it, not SetLocale; the host sets it once
// (a game written on a Russian system uses "windows-1251").
struct AnsiCodePage {
    QByteArray name = "windows-1252";
};

// Text to and from the engine's ANSI code page. Characters the code page
// lacks become '?'.
QByteArray ToAnsi(Context& context, const QString& text);
QString FromAnsi(Context& context, const QByteArray& bytes);
// The same in a code page named outright, for objects that outlive the
// call that made them (an open text file).
QByteArray ToAnsi(const QByteArray& codePage, const QString& text);
QString FromAnsi(const QByteArray& codePage, const QByteArray& bytes);

} // namespace storyloom::vbs
