#pragma once

#include "platform/vbscript/native_object.h"

namespace storyloom {

// The screen as scripts see it: its size in twips and the pointer shown
// over every window.
class ScreenObject : public vbs::NativeObject<ScreenObject> {
public:
    static const vbs::MemberTable& Members();
};

// The running program as scripts see it: the game's folder (without the
// closing separator, as scripts join names with "\"), its title and the
// name of the program.
class AppObject : public vbs::NativeObject<AppObject> {
public:
    static const vbs::MemberTable& Members();
};

} // namespace storyloom
