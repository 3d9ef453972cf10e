// Starting a new game (the welcome screen's Start, or at once when the
// project skips the welcome screen).
#include "core/game.h"
#include "project/program_start.h"

namespace storyloom {

namespace {

void StartNewGameWindow() {
    Game& game = Game::Create();
    game.ResetAll();
    game.StartNewGame();
    game.ShowGame();
}

const bool registered = [] {
    SetStartGameHandler(StartNewGameWindow);
    return true;
}();

} // namespace

} // namespace storyloom
