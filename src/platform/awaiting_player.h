#pragma once

namespace storyloom {

// Marks a wait that only the player can end (a video playing until a click
// or Esc, a transition a click may cut short). While one is open, the
// autoplay mode goes on with its next command inside the wait, as a person
// would click while the wait runs; other waits (short pauses) finish first.
class AwaitingPlayer {
public:
    AwaitingPlayer();
    ~AwaitingPlayer();
    AwaitingPlayer(const AwaitingPlayer&) = delete;
    AwaitingPlayer& operator=(const AwaitingPlayer&) = delete;

    static bool Now();
};

} // namespace storyloom
