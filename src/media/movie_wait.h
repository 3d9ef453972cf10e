#pragma once

#include <functional>

namespace storyloom {

class Mmedia;

// The wait of frames and hotspot actions that play a video: it lasts while
// the movie's status, lower-cased, is neither "stopped" nor "" and no stop
// has been asked for (a click or Esc sets the game window's StopMovie).
// Between looks at the status it sleeps on the event loop, so that clicks,
// keys and timers run meanwhile; `eachPass` runs after every sleep (the
// callers hide the menus there). A video that never starts or never ends
// therefore holds the game only until the player clicks or presses Esc.
void WaitWhileMoviePlays(Mmedia& media, const std::function<bool()>& stopRequested,
                         const std::function<void()>& eachPass = {});

} // namespace storyloom
