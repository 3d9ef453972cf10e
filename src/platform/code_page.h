#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace storyloom {

// Project files and saved games are bytes in an ANSI code page. The games
// were written on Cyrillic systems, so Windows-1251 is the default; the
// environment variable STORYLOOM_CODE_PAGE (read once, on first use) or
// SetCodePage() chooses another, e.g. "windows-1252" for western games.
QString CodePage();
// An empty name goes back to the environment's choice or the default.
// Returns false (and keeps the current one) when the name is unknown.
bool SetCodePage(const QString& name);

QString DecodeAnsi(QByteArrayView bytes);
// Characters the code page cannot hold become '?', as the original's
// conversion did.
QByteArray EncodeAnsi(const QString& text);

} // namespace storyloom
