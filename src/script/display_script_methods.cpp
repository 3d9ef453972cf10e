#include "script/display_script_methods.h"

#include "platform/vbscript/conversions.h"
#include "platform/vbscript/native_object.h"
#include "project/resolutions.h"

namespace storyloom {

namespace {

int& Requested() {
    static int requested = 0;
    return requested;
}

} // namespace

void AddDisplayMethods(vbs::MemberTable& t) {
    using vbs::Args;
    using vbs::Object;
    using vbs::Variant;
    // The switch reports its own failures (" Error changing display
    // resolution. "), so the script goes on at the current mode.
    t.Method(QStringLiteral("ChangeDisplayResolution"), 1, 1, [](Object&, Args args) {
        SwitchDisplayResolution(vbs::ToInteger(args[0]));
        return Variant();
    });
    t.Method(QStringLiteral("ChangeDisplayResolutionOnLoadGame"), 1, 1, [](Object&, Args args) {
        Requested() = vbs::ToInteger(args[0]);
        return Variant();
    });
}

int ResolutionRequestedForLoadedGames() { return Requested(); }

void ForgetResolutionForLoadedGames() { Requested() = 0; }

} // namespace storyloom
