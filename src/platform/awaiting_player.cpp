/*
 * Counts the live AwaitingPlayer objects; Now is true while any exists.
 */
#include "platform/awaiting_player.h"

namespace storyloom {

namespace {
int openWaits = 0;
} // namespace

AwaitingPlayer::AwaitingPlayer() { ++openWaits; }
AwaitingPlayer::~AwaitingPlayer() { --openWaits; }
bool AwaitingPlayer::Now() { return openWaits > 0; }

} // namespace storyloom
