// The mouse on the game picture: clicks on hotspots run their actions,
// clicks elsewhere only stop a video or transition and open or close the
// menu bar, and the pointer shows the game's own cursor.
#include "core/click_handling.h"

#include "core/game.h"
#include "core/game_flags.h"
#include "core/game_menus.h"
#include "core/hotspot_actions.h"
#include "platform/event_wait.h"
#include "platform/file_lookup.h"
#include "platform/ui/form_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/picture_cache.h"
#include "platform/ui/screen_pointer.h"
#include "project/locate_project_file.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "state/frame_message.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace storyloom {

namespace {

bool DefaultIsSystemArrow() {
    const QString file = ProjectInfo().DefaultCursorFile;
    return file.isEmpty() || file.compare(QStringLiteral("default"), Qt::CaseInsensitive) == 0;
}

// Twips to whole pixels, a half going to the even pixel as the run-time's
// integer conversion does.
qint16 TwipsToClickPixels(float twips) {
    const float pixels = twips / 15.0f;
    // The default floating-point rounding mode rounds a half to even.
    const double rounded = std::nearbyint(double(pixels));
    constexpr double low = std::numeric_limits<qint16>::min(), high = std::numeric_limits<qint16>::max();
    return qint16(std::isnan(rounded) ? 0 : std::clamp(rounded, low, high));
}

} // namespace

ClickPosition& LastClick() {
    static ClickPosition position;
    return position;
}

void SaveClickPos(float sglLeft, float sglTop) {
    LastClick().LastClickX = TwipsToClickPixels(sglLeft);
    LastClick().LastClickY = TwipsToClickPixels(sglTop);
}

bool IsVideoPlaying(Game& game) { return game.Services().MovieStatus().toLower() == QStringLiteral("playing"); }

void ApplyDefaultCursor(VisualControl& control) {
    RunGuarded(
        [&] {
            if (DefaultIsSystemArrow()) {
                control.SetMousePointer(kPointerDefault);
                control.SetMouseIcon(Picture());
                return;
            }
            const QString path = LocateProjectFile(ProjectPaths().IconsPath + ProjectInfo().DefaultCursorFile);
            control.SetMouseIcon(PictureCache::Instance().Load(NativePath(path)));
            control.SetMousePointer(kPointerCustom);
        },
        [](const RuntimeError&) {});
}

void SetScreenPointerArrow() {
    ScreenPointer::Instance().SetMousePointer(DefaultIsSystemArrow() ? kPointerArrow : kPointerCustom);
}

void SetScreenPointerDefault() { ScreenPointer::Instance().SetMousePointer(kPointerDefault); }

void ResetDefaultPointer(Game& game) {
    // Only templates: elements loaded later copy their template's pointer,
    // and hotspots then take their own from their record.
    VisualControl* controls[] = {game.PictureBox,          game.BackImage,       &game.Area->Item(0),
                                 &game.AniGifBox->Item(0), &game.Text->Item(0),  game.CutSceneArea,
                                 game.FrameMessageBox,     game.LabelMessageBox, game.PicRipplingWater};
    for (VisualControl* control : controls)
        if (control) ApplyDefaultCursor(*control);

    // The screen keeps the cursor picture for the video waits.
    RunGuarded(
        [] {
            Picture picture;
            if (!DefaultIsSystemArrow())
                picture = PictureCache::Instance().Load(
                    NativePath(LocateProjectFile(ProjectPaths().IconsPath + ProjectInfo().DefaultCursorFile)));
            ScreenPointer::Instance().SetMouseIcon(picture);
        },
        [](const RuntimeError&) {});
    ScreenPointer::Instance().SetMousePointer(kPointerDefault);
}

void Area_MouseDown(Game& game, VisualControl& area, const MouseEventArgs& args) {
    const qint16 index = qint16(area.Index());
    SaveClickPos(float(area.Left() + args.x), float(area.Top() + args.y));
    AreaClick(game, index, args.button);
    // A second click or a timer may come in meanwhile; the click itself is done.
    QPointer<Game> alive(&game);
    LetEventsRunFor(kAfterHotspotClickMs);
    if (alive) game.form->SetMousePointer(kPointerDefault);
}

void Background_MouseDown(Game& game, const MouseEventArgs& args) {
    GameServices& services = game.Services();
    game.StopMovie = true;
    GameFlags().InterruptRequested = true;
    if (IsVideoPlaying(game)) return;
    if (args.button == kRightButton) {
        ToggleMenusOnRightClick(game);
        return;
    }
    services.HideMenus();
}

void Picture_MouseMove(Game& game) {
    (void)game;
    ActionServices::Current().CloseInventoryStrip();
}

void ConnectActions(Game& game) {
    auto areaDown = [&game](VisualControl& area, const MouseEventArgs& args) { Area_MouseDown(game, area, args); };
    auto backgroundDown = [&game](VisualControl&, const MouseEventArgs& args) { Background_MouseDown(game, args); };
    auto pointerOver = [&game](VisualControl&, const MouseEventArgs&) { Picture_MouseMove(game); };
    auto areaDrop = [&game](VisualControl& target, VisualControl& source, double x, double y) {
        Area_DragDrop(game, qint16(target.Index()), source, x, y);
    };

    for (const int index : game.Area->Indices()) {
        VisualControl& area = game.Area->Item(index);
        area.events.mouseDown = areaDown;
        area.events.mouseMove = pointerOver;
        area.events.dragDrop = areaDrop;
    }
    for (const int index : game.Text->Indices()) {
        VisualControl& text = game.Text->Item(index);
        text.events.mouseDown = backgroundDown;
        text.events.mouseMove = pointerOver;
    }
    game.BackImage->events.mouseDown = backgroundDown;
    game.BackImage->events.mouseMove = pointerOver;
    game.form->events.mouseDown = backgroundDown;
    game.CutSceneArea->events.mouseMove = pointerOver;
    ConnectFrameMessage(game);
}

} // namespace storyloom
