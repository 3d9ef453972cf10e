// The effects wired into a real game window: the capture of the frame, the
// transition canvas and its clicks, the menu switches and the water timer.
#include "core/core_services.h"
#include "core/game.h"
#include "core/game_fixture.h"
#include "core/game_flags.h"
#include "core/game_menus.h"
#include "effects/effects_services.h"
#include "effects/frame_capture.h"
#include "platform/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/picture_cache.h"
#include "platform/ui/timer_control.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "support/clean_state.h"
#include "platform/event_wait.h"
#include "support/fixture_project.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

// The game area in pixels; the fixture writes it into GameWidth and GameHeight.
constexpr QSize kGame(80, 60);
constexpr QRgb kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;
// Left mouse button code and the Escape key code passed to the canvas and form handlers.
constexpr int kLeft = 1, kEscape = 27;
// The water of frame "Pond": X 10, Y 20, 40 x 30 pixels.
const QRect kWater(10, 20, 40, 30);

// Each pixel's colour depends on its position, so a region copied to the wrong place shows. Red x
// * 3 reaches at most 237 and green y * 4 at most 236, so neither channel leaves 0 to 255.
QImage Gradient() {
    QImage image(kGame, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 3, y * 4, (x * y) % 256));
    return image;
}

// A game window with the core services and the effects, as Game::Create
// makes it, on a project of plain red and blue frames and a pond.
struct EffectsFixture {
    // Paths and project information are set before the Game is built. The picture cache is cleared
    // so that pictures cached by an earlier test are not reused.
    EffectsFixture() {
        SetProjectPaths(project.Path());
        ProjectInformation& info = ProjectInfo();
        info.ProjectName = "Effects test";
        info.GameTitle = "Test";
        info.GameWidth = kGame.width();
        info.GameHeight = kGame.height();
        info.RunInWindow = true;
        PictureCache::Instance().Clear();
        WriteColourFrame("Red", kRed);
        WriteColourFrame("Blue", kBlue);
        project.Write("Frames/Pond.fme", FrameItems({.kind = 1, .value = "Pond.bmp"}));
        project.WritePicture("Frames/Pond.bmp", Gradient(), "BMP");
        // Same layout as EffectItems in the rippling water tests: six leading items, the water
        // rectangle, wave setting 5 and speed 8.
        project.Write("Frames/Pond.rwe", {0, 0, 0, 0, 0, 0, kWater.x(), kWater.y(), kWater.width(), kWater.height(), 5, 8});
        QImage mask(kWater.size(), QImage::Format_RGB32);
        // An all-black mask makes the whole rectangle water.
        mask.fill(Qt::black);
        project.WritePicture("Frames/Pond.rwm", mask, "BMP");

        game = new Game();
        CoreServices::Install(*game);
        effects = &EffectsServices::Install(*game);
        // ResetAll runs only after both service sets are installed, and the menus are taken from
        // the finished game.
        game->ResetAll();
        menus = GameMenus::Of(*game);
    }
    // The cache is cleared again so this test's pictures do not reach the next one.
    ~EffectsFixture() {
        delete game;
        PictureCache::Instance().Clear();
    }

    void WriteColourFrame(const QString& name, QRgb colour) {
        // The frame file holds the colour as red + 256 green + 65536 blue.
        const qint64 value = qRed(colour) + 256 * qGreen(colour) + 65536 * qBlue(colour);
        project.Write("Frames/" + name + ".fme", FrameItems({.kind = 0, .value = QString::number(value)}));
    }
    // Reads the window as shown, overlays and the transition canvas included, unlike the capture.
    QRgb Shown(QPoint at) const { return game->canvas->Grab().pixel(at); }
    // Step 1 runs while the old frame is still shown; OpenFrame then builds the new frame with the
    // same kind and duration and does not return until the transition ends.
    void Transition(const QString& frame, int kind, double seconds) {
        game->Services().TransitionStep1(qint16(kind));
        game->OpenFrame(frame, true, qint16(kind), seconds);
    }
    // The default "none" tells a key never written apart from a stored "False".
    QString Stored(const QString& key) const {
        return SettingsStore::Current().Get("Software", "Effects test", key, "none");
    }

    // Declared first, so it is built before the project and the game and destroyed after them.
    CleanState state;
    FixtureProject project;
    Game* game = nullptr;
    EffectsServices* effects = nullptr;
    GameMenus* menus = nullptr;
};

TEST(GameEffects, TheCaptureHoldsTheFrameButNotWhatLiesOverIt) {
    EffectsFixture f;
    // Item 1 sits at 150, 75 twips, which is 10, 5 pixels. Item 2 sits at 900, 600 twips, which is
    // 60, 40 pixels, and is hidden below.
    f.project.Write("FramesData/Red.fm1",
                    TextItems({{.number = 1, .caption = "II\r\nII", .left = 150, .top = 75, .size = 10},
                               {.number = 2, .caption = "Hidden", .left = 900, .top = 600}}));
    f.game->OpenFrame("Red", false, 0, 0);
    Game& game = *f.game;
    game.Text->Item(2).SetVisible(false);
    // A hotspot picture, and what the capture leaves out: the in-frame
    // message, a video in the cut-scene area and the inventory strip above.
    ImageControl& area = game.Area->Load(1);
    QImage blue(10, 10, QImage::Format_RGB32);
    blue.fill(kBlue);
    area.SetPicture(Picture(blue));
    // Twips are pixels times 15: this hotspot covers pixels 60 to 69 across and 40 to 49 down.
    area.Move(60 * 15, 40 * 15, 10 * 15, 10 * 15);
    area.SetVisible(true);
    // The message box covers rows 50 to 59 across the whole width.
    game.FrameMessageBox->Move(0, 50 * 15, 80 * 15, 10 * 15);
    game.FrameMessageBox->SetVisible(true);
    // The cut-scene area covers columns 40 to 59 and rows 0 to 19.
    game.CutSceneArea->Move(40 * 15, 0, 20 * 15, 20 * 15);
    game.CutSceneArea->SetVisible(true);
    QImage green(20, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    game.CutSceneArea->SetOverlay(green, QRect(0, 0, 20, 20));
    auto* inventory = new PictureBoxControl("Inventory1", &game);
    inventory->SetContainer(game.form);
    // The inventory strip covers the top 8 rows.
    inventory->Move(0, 0, 80 * 15, 8 * 15);
    inventory->SetBackColor(0x00FF00);
    inventory->SetVisible(true);

    const QImage capture = CaptureCurrentFrame(game);
    ASSERT_EQ(capture.size(), kGame);
    // Each probe point lies inside one of the four rectangles placed above.
    EXPECT_EQ(capture.pixel(65, 45), kBlue) << "the hotspot picture";
    EXPECT_EQ(capture.pixel(2, 55), kRed) << "not the in-frame message";
    EXPECT_EQ(capture.pixel(50, 10), kRed) << "not the video";
    EXPECT_EQ(capture.pixel(70, 2), kRed) << "not the inventory";
    EXPECT_NE(game.canvas->Grab().pixel(50, 10), kRed) << "all three do show on the screen";

    // The two lines of the text box start at the same left, one under the other.
    int firstRow = -1, lastRow = -1, hiddenPixels = 0;
    std::vector<int> leftEdges;
    // Rows above 40 and columns below 40 hold only the visible text box. Rows 40 to 49 from column
    // 55, minus the hotspot's columns 60 to 69, are where the hidden item would draw.
    for (int y = 0; y < kGame.height(); ++y) {
        int left = -1;
        for (int x = 0; x < 40; ++x)
            if (capture.pixel(x, y) != kRed && y < 40) {
                left = x;
                break;
            }
        for (int x = 55; x < kGame.width(); ++x) hiddenPixels += y >= 40 && y < 50 && capture.pixel(x, y) != kRed &&
                                                                 !(x >= 60 && x < 70);
        if (left < 0) continue;
        if (firstRow < 0) firstRow = y;
        lastRow = y;
        leftEdges.push_back(left);
    }
    // The box's top is 75 twips, that is row 5, so the text cannot start above it.
    ASSERT_GE(firstRow, 5);
    const int lineHeight = lastRow - firstRow;
    EXPECT_GT(lineHeight, 10) << "two lines, one under the other";
    EXPECT_EQ(*std::min_element(leftEdges.begin(), leftEdges.end()),
              *std::max_element(leftEdges.begin(), leftEdges.end()))
        << "both lines start at the box's left";
    // 150 twips is pixel 10; two pixels of slack allow for the glyph's own left edge.
    EXPECT_GE(leftEdges.front(), 10) << "the box's left is 150 twips";
    EXPECT_LE(leftEdges.front(), 12);
    EXPECT_EQ(hiddenPixels, 0) << "a hidden text box is not captured";
}

TEST(GameEffects, AClickOnTheCanvasEndsALongCrossFadeWithTheNewFrameShown) {
    EffectsFixture f;
    f.game->OpenFrame("Red", false, 0, 0);
    QImage midway;
    bool runningMidway = false;
    // The timer fires 200 ms in, while the transition is still running inside OpenFrame.
    QTimer::singleShot(200, [&] {
        midway = f.game->canvas->Grab();
        runningMidway = GameFlags().TransitionRunning;
        // A full press and release at the centre with the left button.
        f.game->canvas->PressAt({40, 30}, kLeft, 0);
        f.game->canvas->ReleaseAt({40, 30}, kLeft, 0);
    });
    QElapsedTimer clock;
    clock.start();
    f.Transition("Blue", 1, 5.0);
    // Half of the 5-second fade: a run to the end would fail this bound.
    EXPECT_LT(clock.elapsed(), 2500) << "the click ended the 5-second fade";
    EXPECT_TRUE(runningMidway);
    const QRgb mid = midway.pixel(40, 30);
    EXPECT_NE(mid, kRed);
    EXPECT_NE(mid, kBlue);
    // 200 ms into 5 seconds, red should still outweigh blue.
    EXPECT_GT(qRed(mid), qBlue(mid)) << "early in the fade the old frame dominates";
    EXPECT_FALSE(GameFlags().TransitionRunning);
    EXPECT_FALSE(f.effects->TransitionCanvas().picWhere().Visible());
    EXPECT_EQ(f.Shown({40, 30}), kBlue);
    EXPECT_EQ(f.game->CurrentFrameName, "Blue");
}

TEST(GameEffects, EscEndsASlideAndEveryKindEndsOnTheNewFrame) {
    EffectsFixture f;
    f.game->OpenFrame("Red", false, 0, 0);
    // Esc goes through the form's key handler 200 ms into the slide.
    QTimer::singleShot(200, [&] { f.game->Form_KeyDown(kEscape, 0); });
    QElapsedTimer clock;
    clock.start();
    f.Transition("Blue", 3, 5.0);
    EXPECT_LT(clock.elapsed(), 2500) << "Esc ended the 5-second slide";
    EXPECT_EQ(f.Shown({40, 30}), kBlue);

    // The frames alternate, so every kind, -1 included, must end on a colour different from the
    // one before it.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, -1}) {
        const QString to = f.game->CurrentFrameName == "Blue" ? "Red" : "Blue";
        f.Transition(to, kind, 0.1);
        EXPECT_EQ(f.Shown({40, 30}), to == "Red" ? kRed : kBlue) << kind;
        EXPECT_FALSE(f.effects->TransitionCanvas().picWhere().Visible()) << kind;
    }
    // No kind raises a message dialog.
    EXPECT_TRUE(f.state.dialogs.Texts().isEmpty());
}

TEST(GameEffects, TheMenuSwitchesTurnTransitionsAndWaterOffAndStoreTheChoice) {
    EffectsFixture f;
    f.game->OpenFrame("Red", false, 0, 0);
    f.menus->mnuDisableTransitions_Click();
    EXPECT_TRUE(f.menus->TransitionsDisabled());
    // The choice is stored as the text "True" or "False".
    EXPECT_EQ(f.Stored(TransitionsModule::kDisableTransitionsKey), "True");
    bool canvasShown = false;
    // Checked 50 ms in: a transition that ran would show the canvas by then.
    QTimer::singleShot(50, [&] { canvasShown = f.effects->TransitionCanvas().picWhere().Visible(); });
    QElapsedTimer clock;
    clock.start();
    f.Transition("Blue", 1, 3.0);
    LetEventsRunFor(100);
    EXPECT_LT(clock.elapsed(), 1000) << "the frame changes at once";
    EXPECT_FALSE(canvasShown);
    EXPECT_EQ(f.Shown({40, 30}), kBlue);
    f.menus->mnuDisableTransitions_Click();
    // The second click turns transitions back on and stores "False".
    EXPECT_EQ(f.Stored(TransitionsModule::kDisableTransitionsKey), "False");

    f.game->OpenFrame("Pond", false, 0, 0);
    EXPECT_TRUE(f.game->PicRipplingWater->Visible());
    LetEventsRunFor(100); // a step has been drawn: the switch need not wait for one
    f.menus->mnuDisableEffects_Click();
    EXPECT_EQ(f.Stored(RipplingWater::kDisableEffectsKey), "True");
    EXPECT_FALSE(f.game->PicRipplingWater->Visible());
    EXPECT_FALSE(f.game->TimerRipplingWater->Enabled());
    f.menus->mnuDisableEffects_Click();
    EXPECT_EQ(f.Stored(RipplingWater::kDisableEffectsKey), "False");
    EXPECT_TRUE(f.game->PicRipplingWater->Visible());
    EXPECT_TRUE(f.game->TimerRipplingWater->Enabled());
}

TEST(GameEffects, TheWaterRipplesInItsRectangleAndGoesWithTheFrame) {
    EffectsFixture f;
    f.game->OpenFrame("Pond", false, 0, 0);
    Game& game = *f.game;
    // 150 and 300 twips are the rectangle's 10 and 20 pixels times 15.
    EXPECT_EQ(game.PicRipplingWater->Left(), 150);
    EXPECT_EQ(game.PicRipplingWater->Top(), 300);
    EXPECT_EQ(game.PicRipplingWater->RectPx(), kWater);
    EXPECT_TRUE(game.TimerRipplingWater->Enabled());
    EXPECT_EQ(game.TimerRipplingWater->Interval(), 30);

    // The capture of a transition holds the rippled picture.
    const QImage capture = CaptureCurrentFrame(game);
    // The capture is in RGB32, so the ripple picture is converted before the comparison.
    EXPECT_EQ(capture.copy(kWater), game.PicRipplingWater->Image().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(capture.pixel(5, 5), Gradient().pixel(5, 5));

    const QImage before = game.canvas->Grab().copy(kWater);
    // About ten ticks at the 30 ms interval.
    LetEventsRunFor(300);
    const QImage after = game.canvas->Grab();
    EXPECT_NE(after.copy(kWater), before) << "the water moves";
    EXPECT_EQ(after.pixel(5, 5), Gradient().pixel(5, 5)) << "outside the rectangle the frame stays still";

    // A reset stops the water's timer; the next frame must not keep its picture.
    game.ResetAll();
    game.OpenFrame("Red", false, 0, 0);
    EXPECT_FALSE(game.PicRipplingWater->Visible());
    EXPECT_FALSE(f.effects->Water().WaveEffectLoaded());
    EXPECT_EQ(f.Shown(kWater.center()), kRed);
}

} // namespace
} // namespace storyloom::test
