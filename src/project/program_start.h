#pragma once

#include <QString>
#include <functional>

namespace storyloom {

// What starting a new game does (the welcome screen's Start button): the
// game window fills it from its own file. Gives back the handler it replaces
// (tests put it back when they are done).
std::function<void()> SetStartGameHandler(std::function<void()> handler);
void StartGame();

// What the welcome screen shows instead of starting at once: the welcome
// window fills it from its own file. Without one the game starts at once,
// as if Start had been pressed. Gives back the handler it replaces.
std::function<void()> SetShowWelcomeHandler(std::function<void()> handler);
// Shows the welcome screen (again, after a game); false when there is none.
bool ShowWelcomeScreen();

// The start of the program, done by the welcome window's load: prepares the
// project in `projectFolder` (a missing General file ends the program),
// remembers the project folder in the settings store under "Path", and then
// starts a new game when the project skips the welcome screen or shows the
// welcome screen otherwise. Each step runs with errors ignored; when any
// failed, one report " Error loading project information." follows.
void StartProgram(const QString& projectFolder);

} // namespace storyloom
