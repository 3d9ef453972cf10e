/*
 * Keeps one shared flag set, made on first use; reset restores defaults.
 */
#include "core/game_flags.h"

namespace storyloom {

GameFlagsState& GameFlags() {
    static GameFlagsState flags;
    return flags;
}

void ResetGameFlags() { GameFlags() = GameFlagsState{}; }

} // namespace storyloom
