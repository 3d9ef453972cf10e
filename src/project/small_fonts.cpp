#include "project/small_fonts.h"

#include "platform/desktop_fonts.h"

namespace storyloom {

namespace {

std::function<bool()>& Check() {
    static std::function<bool()> check;
    return check;
}

// A system font of 16 pixels at 100 %; rounding noise is not a larger font.
constexpr double kSmallFontsLimit = 1.0 + 1e-6;

} // namespace

bool IsSmallFonts() { return Check() ? Check()() : DesktopFontScale() <= kSmallFontsLimit; }

void SetSmallFontsCheck(std::function<bool()> check) { Check() = std::move(check); }

} // namespace storyloom
