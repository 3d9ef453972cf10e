/*
 * Connects Game's frame text loading and reset to the frame_texts functions.
 */
#include "core/game.h"
#include "state/frame_texts.h"

namespace storyloom {

void Game::LoadTexts() { LoadFrameTexts(*Text, CurrentFrameName, MergedTextIndex, isVisible()); }

void Game::ResetFrameTexts() { storyloom::ResetFrameTexts(*Text); }

} // namespace storyloom
