#pragma once

namespace storyloom {

// Flags that coordinate handlers running inside one another's waits (a click
// handled while a video or a transition waits on the event loop). Every
// subsystem reads them; none needs the game window for it.
struct GameFlagsState {
    // The game has been stopped: nothing may start any more (frames, actions,
    // scripts, timers). Cleared by the game reset and by every hotspot action.
    bool GameStopped = false;
    // A running transition must end at once (clicks, Esc, actions, reset).
    bool InterruptRequested = false;
    // A transition is running: Esc does not toggle the menus meanwhile.
    bool TransitionRunning = false;
};

GameFlagsState& GameFlags();
void ResetGameFlags();

} // namespace storyloom
