#pragma once

#include <functional>

class QDialog;

namespace storyloom {

// Shows one of the player's own windows modally and returns when it has
// closed.
void ShowModal(QDialog& window);

// Who deals with the modal windows instead of a person: tests and the
// autoplay mode act on the window's controls and return once it is dealt
// with. An empty function restores the person.
using ModalRunner = std::function<void(QDialog& window)>;
void SetModalRunner(ModalRunner runner);

} // namespace storyloom
