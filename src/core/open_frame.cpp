// Opening a frame: everything on the game picture is replaced in a fixed
// order that the other parts of the game rely on (hotspots after the text
// boxes, the frame script before hotspot visibility, sounds before the
// transition, the video after it).
#include "core/frame_file.h"
#include "core/game.h"
#include "core/game_flags.h"
#include "core/game_video.h"
#include "platform/dialogs.h"
#include "platform/file_lookup.h"
#include "platform/ui/image_control.h"
#include "platform/ui/picture_box_control.h"
#include "platform/ui/picture_cache.h"
#include "platform/ui/timer_control.h"
#include "platform/ui/twips.h"
#include "project/error_report.h"
#include "project/locate_project_file.h"
#include "project/procedure_guard.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/record_reader.h"

#include <cmath>

namespace storyloom {

namespace {

// Every step of OpenFrame checks this, so a game stopped during any step ends the arrival there.
bool Stopped() { return GameFlags().GameStopped; }

Picture LoadProjectPicture(const QString& path) {
    return PictureCache::Instance().Load(NativePath(LocateProjectFile(path)));
}

// The text must be a whole number once spaces are trimmed, or the result is a type mismatch; empty
// text is a type mismatch too. Any value outside the range from the lowest signed 32-bit value to
// the highest unsigned 32-bit value overflows. Negative numbers wrap round, so "-1" gives
// 0xFFFFFFFF.
VbColor ColourNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) throw RuntimeError(RuntimeError::TypeMismatch);
    if (value < INT32_MIN || value > UINT32_MAX) throw RuntimeError(RuntimeError::Overflow);
    return VbColor(quint32(value));
}

} // namespace

void Game::ClearFrameHeader() {
    CurrentFrameName.clear();
    BackgroundValue.clear();
    BackgroundKind = 0;
    HotspotCount = 0;
    BackgroundTiled = false;
}

// The name is set before the file is read, so it stays set even when reading fails. The hotspot
// count is read whether or not the header could be read.
void Game::LoadFrameHeader(const QString& name) {
    CurrentFrameName = name;
    RunProcedure({QStringLiteral(" Unable to load the frame called '") + name + QStringLiteral("'. "), true, false},
                 [&] {
                     RecordReader reader = RecordReader::Open(ProjectPaths().FramesPath + name + QStringLiteral(".fme"));
                     BackgroundKind = reader.ReadInteger();
                     BackgroundValue = reader.ReadString();
                     BackgroundTiled = reader.ReadBoolean();
                 });
    HotspotCount = ReadHotspotCount(CurrentFrameName);
}

// A missing ".lks" file gives 0 with no message. The value is rounded, and any value that would
// round outside the qint16 range overflows: 32767.4 gives 32767, and 32767.5 fails. Any error
// shows a warning and gives 0.
qint16 Game::ReadHotspotCount(const QString& name) {
    const QString path = ProjectPaths().FramesPath + name + QStringLiteral(".lks");
    if (!FileExists(path)) return 0;
    qint16 count = 0;
    RunGuarded(
        [&] {
            RecordReader reader = RecordReader::Open(path);
            const double value = reader.ReadDouble();
            if (value < -32768.5 || value >= 32767.5) throw RuntimeError(RuntimeError::Overflow);
            count = qint16(std::lround(value));
        },
        [&](const RuntimeError& error) {
            count = 0;
            ShowMessage(MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Error"),
                        QStringLiteral("Error reading the hotspots count from the file \"") + path +
                            QStringLiteral("\".\r\n\r\n") + error.description());
        });
    return count;
}

void Game::DrawBackground() {
    const ProjectInformation& info = ProjectInfo();
    // Errors thrown here, such as a bad colour or a bad picture, are not caught in this method;
    // they reach the caller.
    switch (BackgroundKind) {
    case 0: {
        PictureBox->Cls();
        // Kind 0 clears the box and sets its colour only when that colour differs from the current
        // one.
        const VbColor colour = ColourNumber(BackgroundValue);
        if (PictureBox->BackColor() != colour) PictureBox->SetBackColor(colour);
        break;
    }
    case 1: {
        const Picture picture = LoadProjectPicture(ProjectPaths().FramesPath + BackgroundValue);
        // Without tiling, the picture is stretched to the game's width and height.
        if (!BackgroundTiled) {
            PictureBox->PaintPicture(picture.Image(), QRect(0, 0, info.GameWidth, info.GameHeight));
            break;
        }
        // A picture with a width or height of 0 is refused. Either size is the step of a loop
        // below, and a step of 0 would never end.
        if (picture.Width() < 1 || picture.Height() < 1) throw RuntimeError(RuntimeError::InvalidPicture);
        ImageTile->SetPicture(picture);
        const int width = TwipsToPixels(PictureBox->Width());
        const int height = TwipsToPixels(PictureBox->Height());
        // The loops go up to and including the box size, so the last column and row of tiles may
        // run past its edge.
        for (int x = 0; x <= width; x += picture.Width())
            for (int y = 0; y <= height; y += picture.Height())
                PictureBox->PaintPicture(picture.Image(), QRect(QPoint(x, y), picture.Image().size()));
        ImageTile->SetPicture(Picture());
        break;
    }
    default: break; // draws nothing: the previous picture stays
    }
}

void Game::OpenFrame(const QString& CurrentFrame, bool bWithTransition, qint16 iTransNumber,
                     double dTransitionDuration) {
    const QString linkHelp = QStringLiteral(
        "Verify that the 'Initial Frame' exists and that the 'Go to another frame' option in the Hotspot "
        "Properties is linked to an existing frame.");
    // With an empty name, or a frame whose ".fme" file is missing, an error is reported and
    // nothing on the game picture changes.
    if (CurrentFrame.isEmpty()) {
        ReportError(QStringLiteral(" A program link is broken."));
        return;
    }
    const ProjectPathValues& paths = ProjectPaths();
    if (!FileExists(paths.FramesPath + CurrentFrame + QStringLiteral(".fme"))) {
        ReportError(QStringLiteral(" A program link is broken. The frame named \"") + CurrentFrame +
                    QStringLiteral("\" was not found. ") + linkHelp);
        return;
    }

    // These live outside the guarded body so the timer part after it can read them. arriveComplete
    // is set only at the end of the body, so any early return or error leaves the frame timer off.
    FrameFile frame;
    bool effectLoaded = false;
    bool arriveComplete = false;
    const ProcedureReport report{QStringLiteral(" Unable to load the frame called '") + CurrentFrame +
                                     QStringLiteral("'. ") + linkHelp + QStringLiteral(" "),
                                 true, true};
    RunProcedure(report, [&] {
        // The frame timer is stopped first so that it cannot fire while the frame is being
        // replaced.
        Timer1->SetEnabled(false);
        Timer1->SetInterval(0);
        services_->ResetTimedEvents();
        MergedHotspotIndex = 1;
        MergedTextIndex = 1;
        ClearFrameHeader();
        LoadFrameHeader(CurrentFrame);
        if (Stopped()) return;
        services_->DecideControlsReferencesMode();
        if (Stopped()) return;
        FramesHistoryAdd(CurrentFrame);
        if (Stopped()) return;

        {
            // The ".fme" file is read again in full; the scope closes the reader before the rest
            // of the arrival runs. Only rows of channels up to 7 are stored, and the fade duration
            // is set only when a stored row fades. For example, 1500 milliseconds becomes 1.5
            // seconds.
            RecordReader reader = RecordReader::Open(paths.FramesPath + CurrentFrame + QStringLiteral(".fme"));
            bool anyFade = false;
            ReadFrameFile(reader, frame, [&](int channel, const ChannelSettings& row) {
                if (channel <= 7 && services_->StoreFrameChannelRow(channel, row) && row.fade) anyFade = true;
            });
            if (anyFade) services_->SetFadeDuration(frame.fadeMilliseconds / 1000.0);
            // Each timer transition setting changes only when the frame file has it; otherwise the
            // previous value stays.
            if (frame.TimerWithTransition) TimerWithTransition = *frame.TimerWithTransition;
            if (frame.TimerTransitionDuration) TimerTransitionDuration = *frame.TimerTransitionDuration;
            if (frame.TimerTransitionNumber) TimerTransitionNumber = *frame.TimerTransitionNumber;
        }
        if (Stopped()) return;

        // The water's own link stops its timer and waits for a step in
        // progress; the ripple goes even when its timer was already off (a
        // reset, a stopped game), or it would stay over the new frame.
        services_->StopWaveEffect();
        TimerRipplingWater->SetEnabled(false);
        PicRipplingWater->SetVisible(false);
        if (Stopped()) return;

        const bool hasVideo = !frame.videoFile.isEmpty();
        // A video set to play before the frame plays first only when there is no transition; with
        // a transition it plays after the transition.
        const bool videoBefore = hasVideo && frame.videoBeforeFrame && !bWithTransition;
        auto startVideo = [&] {
            StartGameVideo(*this, LocateProjectFile(paths.FramesPath + frame.videoFile),
                           {frame.videoInCutSceneArea, frame.videoNaturalSize, frame.videoLeft, frame.videoTop,
                            frame.videoWidth, frame.videoHeight});
        };
        if (videoBefore) {
            CutSceneArea->SetVisible(false);
            services_->StopMovie();
            services_->HideMenus();
            StopMovie = false;
            startVideo();
        }
        if (Stopped()) return;

        if (frame.stopAllSounds) services_->StopAnyWavOrMP3();
        // The stop flag for the second sound acts only when the frame names no second sound, on
        // channel 7. Restarting the frame sound stops channel 6 first.
        if (frame.secondSound.isEmpty() && frame.stopSecondSound) services_->StopChannelPlayer(7);
        if (frame.restartFrameSound) services_->StopChannelPlayer(6);
        if (!frame.frameSound.isEmpty()) {
            const QString path = LocateProjectFile(paths.AreasPath + frame.frameSound);
            // The frame sound is started unless the same file is already playing and no restart
            // was asked for. It passes 0 when the sound loops and 1 when it does not.
            if (!(services_->IsFilePlaying(path) && !frame.restartFrameSound))
                services_->StartChannelSound(6, path, frame.frameSoundLoops ? 0 : 1, 7);
        }
        if (Stopped()) return;

        ResetFrameTexts();
        ResetFrameAreas();
        if (Stopped()) return;
        DrawBackground();
        if (Stopped()) return;
        LoadTexts();
        if (Stopped()) return;
        // The count is read again here, after the texts have loaded.
        HotspotCount = ReadHotspotCount(CurrentFrameName);
        if (Stopped()) return;
        LoadAreas();
        if (Stopped()) return;

        services_->ResetModule();
        if (frame.scriptEnabled && !frame.script.isEmpty()) {
            // When the frame script asks for it, the game begins to unload. arriveComplete stays
            // false, so the timer is never started.
            if (services_->RunFrameScript(frame.script)) {
                StartUnloading();
                return;
            }
        }
        if (Stopped()) return;
        // Visibility depends on project variables, so it is set after the frame script has had the
        // chance to change them.
        ShowOrNotShowAreas();
        if (Stopped()) return;
        services_->BringInventoryToFront();
        if (Stopped()) return;

        const QString chn = paths.FramesPath + CurrentFrameName + QStringLiteral(".chn");
        // The ".chn" channels play only when the frame does not stop all sounds. The second sound
        // comes from the frames folder, while the frame sound comes from the areas folder.
        if (!frame.stopAllSounds && FileExists(chn)) services_->PlaySoundChannels(chn);
        if (Stopped()) return;
        if (!frame.secondSound.isEmpty())
            services_->StartChannelSound(7, LocateProjectFile(paths.FramesPath + frame.secondSound), 1, 8);
        if (Stopped()) return;
        if (hasVideo && !videoBefore) {
            CutSceneArea->SetVisible(false);
            services_->StopMovie();
        }
        if (Stopped()) return;
        // Rippling water is loaded only when effects are on and the background is an untiled
        // picture.
        if (!services_->EffectsDisabled() && BackgroundKind == 1 && !BackgroundTiled)
            effectLoaded = services_->LoadWaveEffectIfAny(CurrentFrame);
        if (Stopped()) return;

        services_->PlayChannels();
        // Without a transition the audio fade timer is switched on; with one, the transition's
        // second step runs, using the number and duration passed in.
        if (!bWithTransition)
            services_->EnableTimerAudioFade();
        else
            services_->TransitionStep2(iTransNumber, dTransitionDuration);
        if (Stopped()) return;

        if (hasVideo && !videoBefore) {
            services_->HideMenus();
            StopMovie = false;
            startVideo();
        }
        if (Stopped()) return;

        // Only the player ends a video (a click, Esc), so autoplay goes on inside the wait.
        WaitWhileGameVideoPlays(*this);
        // The cut-scene area is hidden and the movie stopped even when the frame has no video.
        CutSceneArea->SetVisible(false);
        services_->StopMovie();
        StopMovie = false;
        if (Stopped()) return;

        if (!services_->EffectsDisabled() && effectLoaded) {
            services_->StartWaveEffect();
            TimerRipplingWater->SetEnabled(true);
        }
        arriveComplete = true;
    });
    // The frame timer starts only after a full arrival in a game that is still running.
    if (!arriveComplete || Stopped()) return;

    RunGuarded(
        [&] {
            if (!frame.timerEnabled) return;
            // The Tag holds the frame the timer leads to. The seconds are rounded to milliseconds,
            // so 2.5 gives 2500. Any value below 0 or above 65535 is an invalid value and is
            // reported as a bad timer duration.
            Timer1->SetTag(frame.timerTarget);
            Timer1->SetEnabled(true);
            const double milliseconds = std::round(frame.timerSeconds * 1000);
            if (milliseconds < 0 || milliseconds > 65535) throw RuntimeError(RuntimeError::InvalidPropertyValue);
            Timer1->SetInterval(int(milliseconds));
        },
        [](const RuntimeError&) { ReportError(QStringLiteral(" Unable to load timer duration.")); });
    // Timed events start again even when the timer duration could not be set.
    services_->StartTimedEvents();
}

} // namespace storyloom
