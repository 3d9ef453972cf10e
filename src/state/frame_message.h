#pragma once

#include <QJsonObject>
#include <QString>

namespace storyloom {

class Game;

// Shows a message to the player: inside the frame as a band along the
// bottom of the game picture that goes away by itself (after 70 ms per
// character and one second more), or in a message box titled with the
// game's title that the player closes before the game goes on.
void ShowMessage(Game& game, const QString& text, bool inFrame);

// Hides the band at once and stops its timer (a click on it, or the timer).
void HideFrameMessage(Game& game);

// How long a band with `text` stays up, in milliseconds.
int FrameMessageMilliseconds(const QString& text);

// Gives the band its look (white bold text on black) and connects the
// clicks, the pointer and the timer that dismiss it.
void ConnectFrameMessage(Game& game);

// {visible, text} of the band.
QJsonObject FrameMessageState(const Game& game);

} // namespace storyloom
