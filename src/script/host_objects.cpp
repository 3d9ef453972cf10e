/*
 * Builds the member tables for the Screen and App objects given to scripts. Each table is built
 * once, by a lambda initialising a function-local static, and is then shared by every object of
 * its type. The getters read live values at each access, so sizes follow the current display and
 * paths follow the current project. Sizes go out in twips rather than pixels.
 */
#include "script/host_objects.h"

#include "platform/display_device.h"
#include "platform/runtime_error.h"
#include "platform/ui/screen_pointer.h"
#include "platform/ui/twips.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/script_error.h"
#include "project/project_information.h"
#include "project/project_paths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace storyloom {

const vbs::MemberTable& ScreenObject::Members() {
    using vbs::Args;
    using vbs::Object;
    using vbs::Variant;
    static const vbs::MemberTable table = [] {
        vbs::MemberTable t(QStringLiteral("Screen"));
        t.Property(QStringLiteral("Width"), [](Object&, Args) {
            // Returned as a Double variant; the height getter below does the same.
            return Variant::Double(PixelsToTwips(DisplayDevice::Current().ScreenSize().width()));
        });
        t.Property(QStringLiteral("Height"), [](Object&, Args) {
            return Variant::Double(PixelsToTwips(DisplayDevice::Current().ScreenSize().height()));
        });
        // Both axes report the same kTwipsPerPixel; there is no separate vertical factor.
        t.Property(QStringLiteral("TwipsPerPixelX"), [](Object&, Args) { return Variant::Long(kTwipsPerPixel); });
        t.Property(QStringLiteral("TwipsPerPixelY"), [](Object&, Args) { return Variant::Long(kTwipsPerPixel); });
        // The getter narrows the pointer to a 16-bit Integer variant; the setter converts the
        // script's value with vbs::ToInteger.
        t.Property(
            QStringLiteral("MousePointer"),
            [](Object&, Args) { return Variant::Integer(static_cast<int16_t>(ScreenPointer::Instance().MousePointer())); },
            [](Object&, Args, const Variant& v) {
                try {
                    ScreenPointer::Instance().SetMousePointer(vbs::ToInteger(v));
                } catch (const RuntimeError& error) {
                    // The pointer's RuntimeError goes on as a ScriptError with the same number and
                    // description, so the engine reports it as a script error.
                    throw vbs::ScriptError(error.number(), error.description());
                }
            });
        return t;
    }();
    return table;
}

const vbs::MemberTable& AppObject::Members() {
    using vbs::Args;
    using vbs::Object;
    using vbs::Variant;
    static const vbs::MemberTable table = [] {
        vbs::MemberTable t(QStringLiteral("App"));
        t.Property(QStringLiteral("Path"), [](Object&, Args) {
            // All trailing slashes and backslashes are removed while more than one character
            // remains, e.g. "C:/Games/Tale//" becomes "C:/Games/Tale", and "/" stays "/".
            QString path = ProjectPaths().GamePath;
            while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\'))) path.chop(1);
            return Variant(path);
        });
        t.Property(QStringLiteral("Title"), [](Object&, Args) { return Variant(ProjectInfo().GameTitle); });
        t.Property(QStringLiteral("EXEName"), [](Object&, Args) {
            // completeBaseName drops the folder and only the last suffix, e.g. "my.game.exe" gives
            // "my.game".
            return Variant(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        });
        return t;
    }();
    return table;
}

} // namespace storyloom
