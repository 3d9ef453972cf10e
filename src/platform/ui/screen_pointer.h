#pragma once

#include "platform/ui/picture.h"

namespace storyloom {

// The pointer of the whole screen: while its kind is not 0 it shows over
// every control of every window; kind 0 gives the controls their own
// pointers back. Its picture is kept while the kind is 0, for the next
// custom (99) pointer.
class ScreenPointer {
public:
    static ScreenPointer& Instance();

    int MousePointer() const { return kind_; }
    void SetMousePointer(int kind); // 0 to 15 or 99, else "Invalid property value"
    const Picture& MouseIcon() const { return icon_; }
    void SetMouseIcon(const Picture& icon);

private:
    void Apply();

    int kind_ = 0;
    Picture icon_;
    bool overriding_ = false;
};

} // namespace storyloom
