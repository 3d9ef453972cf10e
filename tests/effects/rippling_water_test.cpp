/*
 * Unit tests of RipplingWater against the fake host and the recording library. Each test writes
 * frame "Pond"'s effect file (.rwe) and mask (.rwm) into a fixture project, then drives the effect
 * through LoadWaveEffectIfAny, StartEffect, timer ticks, StopEffect or the effects switch. The
 * checks read the host's fields, the recorded wave calls, the stored choice and the dialog texts.
 * The wait of the stop sequence is replaced by a lambda that records its bound and asks `done`
 * once instead of waiting.
 */
#include "effects/rippling_water.h"

#include "core/game_flags.h"
#include "effects/fake_rippling_water_host.h"
#include "platform/settings_store.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "support/clean_state.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

using testing::FakeRipplingWaterHost;
using testing::RecordingRippleLibrary;

constexpr QSize kFramePicture(80, 60);
// The effect rectangle of the fixture: X 10, Y 20, 40 x 30 pixels.
const QRect kRect(10, 20, 40, 30);

QImage FramePicture() {
    QImage image(kFramePicture, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 3, y * 4, 100));
    return image;
}

// Water (black) in the left half of the rectangle, still (white) in the right.
QImage HalfWaterMask() {
    QImage mask(kRect.size(), QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width() / 2; ++x) mask.setPixel(x, y, qRgb(0, 0, 0));
    return mask;
}

// Twelve items: six leading items, the rectangle in pixels, the wave setting and the speed. A test
// may append a 13th, the direction.
std::vector<RecordValue> EffectItems(int x, int y, int w, int h, int setting, int speed) {
    return {0, 0, "editor", 1, 2, 3, x, y, w, h, setting, speed};
}

class RipplingWaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProjectPaths(project.Path());
        // The project name is the settings key that StoredChoice reads.
        ProjectInfo().ProjectName = "Pond game";
        host.framePicture = FramePicture();
        // Matches the frame name passed to LoadWaveEffectIfAny.
        host.currentFrame = "Pond";
    }

    QString StoredChoice() const {
        return SettingsStore::Current().Get("Software", "Pond game", "DisableEffects", "none");
    }

    void WriteEffect(std::vector<RecordValue> items) { project.Write("Frames/Pond.rwe", items); }
    void WriteMask(const QImage& mask = HalfWaterMask()) { project.WritePicture("Frames/Pond.rwm", mask, "BMP"); }
    void WriteStandardEffect(int speed = 8) {
        WriteEffect(EffectItems(kRect.x(), kRect.y(), kRect.width(), kRect.height(), 5, speed));
        WriteMask();
    }

    QStringList Messages() const { return state.dialogs.Texts(); }

    // After a step: the water (the left half of the rectangle) has moved, the
    // right half shows the still frame exactly.
    void ExpectOnlyTheLeftHalfRipples() const {
    // The ASSERT inside this void helper returns only from the helper, not from the calling test.
    const QImage frame = FramePicture();
    int waterPixelsMoved = 0;
    for (int y = 0; y < kRect.height(); ++y)
        for (int x = 0; x < kRect.width(); ++x) {
            const QRgb still = frame.pixel(kRect.x() + x, kRect.y() + y);
            if (x >= kRect.width() / 2)
                ASSERT_EQ(host.shownImage.pixel(x, y), still) << x << "," << y;
            else
                waterPixelsMoved += host.shownImage.pixel(x, y) != still;
        }
    // At least 300 of the 1200 pixels, half of the water's 600, must differ from the still frame.
    EXPECT_GT(waterPixelsMoved, kRect.width() * kRect.height() / 4);
    }

    CleanState state;
    FixtureProject project;
    FakeRipplingWaterHost host;
    RecordingRippleLibrary library;
    std::vector<int> waits; // the bound of every wait of the stop sequence
    bool stepDoneWhenWaiting = false;
    // Declared after host and library, so both exist when the effect is constructed with them.
    RipplingWater water{host, library, [this](const std::function<bool()>& done, int timeoutMs) {
                            waits.push_back(timeoutMs);
                            stepDoneWhenWaiting = done();
                            return stepDoneWhenWaiting;
                        }};
};

TEST_F(RipplingWaterTest, LoadingDrawsAndShowsTheFirstStepWithoutStartingTheTimer) {
    WriteStandardEffect();
    water.LoadWaveEffectIfAny("Pond");
    EXPECT_TRUE(water.WaveEffectLoaded());
    EXPECT_TRUE(host.rippleShown);
    // The 40 by 30 rectangle at 10, 20 pixels, times 15 twips.
    EXPECT_EQ(host.placedTwips, QRect(150, 300, 600, 450));
    // Speed 8 gives a 30 ms interval; the timer is set but stays off until StartEffect.
    EXPECT_EQ(host.timerInterval, 30);
    EXPECT_FALSE(host.timerEnabled);
    // Loading restarts the clock once, so the first step has phase 0.
    EXPECT_EQ(library.restarts, 1);
    ASSERT_EQ(library.waves.size(), 1u);
    EXPECT_EQ(library.waves[0].size, kRect.size());
    EXPECT_EQ(library.waves[0].waveSetting, 5);
    EXPECT_EQ(library.waves[0].waveLevels, 4);
    EXPECT_EQ(library.waves[0].viewAngle, 90.0);
    EXPECT_EQ(host.shownImage.size(), kRect.size());
    EXPECT_TRUE(Messages().isEmpty());
}

// At clock 900 with speed 8 the phase is 900 / 300 = 3 radians.
TEST_F(RipplingWaterTest, OnlyTheWaterRipplesAndTheRestShowsTheStillFrame) {
    WriteStandardEffect();
    water.LoadWaveEffectIfAny("Pond");
    water.StartEffect();
    EXPECT_TRUE(host.timerEnabled);
    library.clock = 900;
    water.TimerRipplingWater_Timer();
    ExpectOnlyTheLeftHalfRipples();
    EXPECT_TRUE(water.WaveStepDone());
    // The tick resets the pointer once.
    EXPECT_EQ(host.pointerResets, 1);
}

TEST_F(RipplingWaterTest, GreyMaskPixelsCountAsWaterOrStillWithoutLighteningTheFrame) {
    // A smoothed mask edge: light greys are still, dark greys are water.
    QImage mask(kRect.size(), QImage::Format_RGB32);
    // Light grey (200) is still and dark grey (60) is water; ExpectOnlyTheLeftHalfRipples requires
    // the still half to equal the frame exactly.
    mask.fill(qRgb(200, 200, 200));
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width() / 2; ++x) mask.setPixel(x, y, qRgb(60, 60, 60));
    WriteEffect(EffectItems(kRect.x(), kRect.y(), kRect.width(), kRect.height(), 5, 8));
    WriteMask(mask);
    water.LoadWaveEffectIfAny("Pond");
    water.StartEffect();
    library.clock = 900;
    water.TimerRipplingWater_Timer();
    ExpectOnlyTheLeftHalfRipples();
}

struct PhaseCase {
    const char* what;
    int waveSpeed;
    std::optional<bool> reversed; // the optional 13th item
    qint32 clock;
    float phase;
};

TEST_F(RipplingWaterTest, ThePhaseFollowsTheSpeedTheDirectionAndTheClock) {
    // Speed 8 turns one radian per 300 clock units: 600 gives 2. Speed 18 turns sixteen: 300 gives
    // 16. Speed 3 turns 0.0625: 3000 gives 0.625.
    const PhaseCase cases[] = {
        {"speed 8: one radian per 300", 8, std::nullopt, 600, 2.0f},
        {"reversed", 8, true, 600, -2.0f},
        {"explicitly not reversed", 8, false, 600, 2.0f},
        {"speed -2 stands still", -2, std::nullopt, 5000, 0.0f},
        {"speed 18: sixteen times faster", 18, std::nullopt, 300, 16.0f},
        {"speed 3", 3, std::nullopt, 3000, float(0.0625 / 300.0 * 3000)},
    };
    // The same effect object is reloaded for each case, and each load replaces the previous one.
    for (const auto& c : cases) {
        std::vector<RecordValue> items = EffectItems(10, 20, 40, 30, 5, c.waveSpeed);
        // The 13th item is written only when the case sets a direction.
        if (c.reversed) items.push_back(*c.reversed);
        WriteEffect(items);
        WriteMask();
        water.LoadWaveEffectIfAny("Pond");
        ASSERT_TRUE(water.WaveEffectLoaded()) << c.what;
        EXPECT_EQ(water.WaveReversed(), c.reversed.value_or(false)) << c.what;
        water.StartEffect();
        library.clock = c.clock;
        water.TimerRipplingWater_Timer();
        EXPECT_FLOAT_EQ(library.waves.back().phase, c.phase) << c.what;
    }
}

TEST_F(RipplingWaterTest, WithoutBothFilesThereIsNoEffectAndNoMessage) {
    for (bool withEffectFile : {true, false}) {
        // Both files are removed at the start of each pass, so only the one written for that pass
        // exists.
        project.Remove("Frames/Pond.rwe");
        project.Remove("Frames/Pond.rwm");
        if (withEffectFile)
            WriteEffect(EffectItems(10, 20, 40, 30, 5, 8));
        else
            WriteMask();
        // Set beforehand so the check below shows that loading left the timer alone.
        host.timerEnabled = true;
        water.LoadWaveEffectIfAny("Pond");
        EXPECT_FALSE(water.WaveEffectLoaded());
        EXPECT_FALSE(host.rippleShown);
        // The rectangle stays a default, invalid QRect: nothing was placed.
        EXPECT_FALSE(host.placedTwips.isValid());
        EXPECT_TRUE(host.timerEnabled);
    }
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(RipplingWaterTest, AMaskThatIsNotAPictureLoadsNothingWithoutAMessage) {
    WriteEffect(EffectItems(10, 20, 40, 30, 5, 8));
    project.WriteBytes("Frames/Pond.rwm", "this is no picture");
    host.timerEnabled = true;
    water.LoadWaveEffectIfAny("Pond");
    EXPECT_FALSE(water.WaveEffectLoaded());
    EXPECT_FALSE(host.rippleShown);
    // The effect file is read and the boxes are placed before the mask fails to load.
    EXPECT_EQ(host.placedTwips, QRect(150, 300, 600, 450)); // the boxes keep their new place
    EXPECT_TRUE(host.timerEnabled);
    EXPECT_TRUE(library.waves.empty());
    EXPECT_TRUE(Messages().isEmpty());
}

struct BadEffectFile {
    const char* what;
    std::vector<RecordValue> items;
    const char* description;
};

TEST_F(RipplingWaterTest, ABadEffectFileGivesTheInitializationMessage) {
    // 2185 pixels times 15 is 32775, past the 16-bit limit of 32767. 2184 times 15 is 32760, which
    // fits (see the next test).
    const BadEffectFile cases[] = {
        {"X beyond 2184 pixels", EffectItems(2185, 20, 40, 30, 5, 8), "Overflow"},
        {"Y below -2184 pixels", EffectItems(10, -2185, 40, 30, 5, 8), "Overflow"},
        {"height beyond 2184 pixels", EffectItems(10, 20, 40, 2185, 5, 8), "Overflow"},
        {"a negative width", EffectItems(10, 20, -4, 30, 5, 8), "Invalid property value"},
        {"a number beyond 16 bits", EffectItems(10, 20, 40, 30, 40000, 8), "Overflow"},
        {"a speed whose sum overflows", EffectItems(10, 20, 40, 30, 5, 32766), "Overflow"},
        {"text for a number", {0, 0, 0, 0, 0, 0, "left", 20, 40, 30, 5, 8}, "Type mismatch"},
        {"too few items", {0, 0, 0, 0, 0, 0, 10, 20, 40, 30}, "Input past end of file"},
        {"a direction that is no Boolean", {0, 0, 0, 0, 0, 0, 10, 20, 40, 30, 5, 8, "sideways"}, "Type mismatch"},
    };
    WriteMask();
    for (const auto& c : cases) {
        // Dialogs and host flags are reset for each case so that one case's result cannot satisfy
        // the next.
        state.dialogs.Clear();
        WriteEffect(c.items);
        host.timerEnabled = true;
        host.rippleShown = false;
        water.LoadWaveEffectIfAny("Pond");
        EXPECT_FALSE(water.WaveEffectLoaded()) << c.what;
        EXPECT_FALSE(host.rippleShown) << c.what;
        // A failed load also turns the timer off.
        EXPECT_FALSE(host.timerEnabled) << c.what;
        ASSERT_EQ(Messages().size(), 1) << c.what;
        EXPECT_TRUE(Messages()[0].contains(" Error initializing the Rippling Water effect. ")) << c.what;
        EXPECT_TRUE(Messages()[0].contains(c.description)) << c.what << ": " << Messages()[0].toStdString();
    }
}

TEST_F(RipplingWaterTest, TheFurthestRectangleThatFitsIsAccepted) {
    WriteEffect(EffectItems(2184, -2184, 40, 30, 5, 8));
    WriteMask();
    water.LoadWaveEffectIfAny("Pond");
    EXPECT_TRUE(water.WaveEffectLoaded());
    EXPECT_EQ(host.placedTwips, QRect(32760, -32760, 600, 450));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(RipplingWaterTest, AFailedStepStopsTheEffectWithTheRenderingMessage) {
    WriteStandardEffect();
    // The first wave is drawn at load and the second at the first tick, so the second tick's wave
    // is the third call and throws.
    library.failWaveCall = 3;
    water.LoadWaveEffectIfAny("Pond");
    water.StartEffect();
    water.TimerRipplingWater_Timer();
    water.TimerRipplingWater_Timer();
    EXPECT_FALSE(water.WaveEffectLoaded());
    EXPECT_FALSE(host.timerEnabled);
    EXPECT_FALSE(water.WaveStepDone());
    EXPECT_TRUE(host.rippleShown); // the last good step stays until the next frame
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains(" Error rendering rippling water. "));
}

TEST_F(RipplingWaterTest, TicksDisableTheTimerWhenTheGameStoppedOrNothingIsLoaded) {
    host.timerEnabled = true;
    // A tick with nothing loaded turns the timer off but still counts as a completed step.
    water.TimerRipplingWater_Timer(); // nothing loaded
    EXPECT_FALSE(host.timerEnabled);
    EXPECT_TRUE(water.WaveStepDone());

    // A second effect whose wait always reports the step done.
    RipplingWater fresh(host, library, [](const std::function<bool()>&, int) { return true; });
    WriteStandardEffect();
    fresh.LoadWaveEffectIfAny("Pond");
    fresh.StartEffect();
    // With the game stopped, the tick turns the timer off without drawing or completing a step.
    GameFlags().GameStopped = true;
    fresh.TimerRipplingWater_Timer();
    EXPECT_FALSE(host.timerEnabled);
    EXPECT_EQ(library.waves.size(), 1u); // only the first step, drawn at load
    EXPECT_FALSE(fresh.WaveStepDone());
    EXPECT_TRUE(host.rippleShown);
}

TEST_F(RipplingWaterTest, StoppingWaitsForAStepInProgressOnlyWhileTheTimerRuns) {
    WriteStandardEffect();
    // The timer runs but no tick has completed since the window was created:
    // the wait gets its full bound.
    water.LoadWaveEffectIfAny("Pond");
    water.StartEffect();
    // Without a completed tick, `done` is false and the lambda reports the wait as timed out.
    water.StopEffect();
    EXPECT_EQ(waits, std::vector<int>{5000});
    EXPECT_FALSE(stepDoneWhenWaiting);
    EXPECT_FALSE(water.WaveEffectLoaded());
    EXPECT_FALSE(host.rippleShown);
    EXPECT_FALSE(host.timerEnabled);

    // After a completed tick the wait ends at once.
    water.LoadWaveEffectIfAny("Pond");
    water.StartEffect();
    // A completed tick makes `done` true at the next wait.
    water.TimerRipplingWater_Timer();
    water.StopEffect();
    EXPECT_EQ(waits.size(), 2u);
    EXPECT_TRUE(stepDoneWhenWaiting);

    // With the timer off there is nothing to wait for.
    water.LoadWaveEffectIfAny("Pond");
    water.StopEffect();
    EXPECT_EQ(waits.size(), 2u);
    EXPECT_FALSE(host.rippleShown);
}

TEST_F(RipplingWaterTest, SwitchingEffectsOffStopsTheRippleAndStoresTheChoice) {
    WriteStandardEffect();
    water.LoadWaveEffectIfAny("Pond");
    water.StartEffect();
    water.TimerRipplingWater_Timer();
    // Effects are on, so the switch turns them off, stops the timer, hides the ripple, unloads it
    // and stores "True".
    water.EnableOrDisableEffects();
    EXPECT_TRUE(host.effectsDisabled);
    EXPECT_FALSE(host.timerEnabled);
    EXPECT_FALSE(host.rippleShown);
    EXPECT_FALSE(water.WaveEffectLoaded());
    EXPECT_EQ(StoredChoice(), "True");
}

TEST_F(RipplingWaterTest, SwitchingEffectsOnLoadsAndStartsTheRippleOfAnUntiledPictureOnly) {
    WriteStandardEffect();
    // Effects start disabled on each pass, so each call switches them on. The water is loaded only
    // when the background is an untiled picture.
    for (bool untiled : {false, true}) {
        host.effectsDisabled = true;
        host.untiledPicture = untiled;
        water.EnableOrDisableEffects();
        EXPECT_FALSE(host.effectsDisabled);
        EXPECT_EQ(StoredChoice(), "False");
        EXPECT_EQ(water.WaveEffectLoaded(), untiled);
        EXPECT_EQ(host.rippleShown, untiled);
        EXPECT_EQ(host.timerEnabled, untiled);
    }
    EXPECT_TRUE(Messages().isEmpty());
}

} // namespace
} // namespace storyloom
