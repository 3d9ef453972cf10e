#pragma once

#include "platform/ui/picture.h"

namespace storyloom {

// The pictures the welcome window carries with it.

// The product's logo in its four variants: 0 and 1 are the narrow ones
// (16 x 48 pixels, light and dark), 2 and 3 the wide ones (24 x 48 pixels,
// light and dark). A loom's warp threads crossed by a weft thread, and the
// name "Storyloom" running up beside them.
Picture WelcomeLogo(int variant);

// The hand-shaped pointer of the window's buttons and links, its hot spot
// at the tip of the finger.
Picture WelcomeHandPointer();

} // namespace storyloom
