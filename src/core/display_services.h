#pragma once

namespace storyloom {

class Game;

// Joins the display mode and the disc requests to the game window: the end of
// a game goes back to the display mode of the start, a switch of the mode
// centres the window again, a disc request halts and resumes the game's
// timers and media (or stops the game when the player gives up), and loading
// a saved game finds the mode a script asked for. Installed once, when the
// window is made; it lives as long as the window.
void InstallDisplayServices(Game& game);

} // namespace storyloom
