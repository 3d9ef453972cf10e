/*
 * Connects the game window to its sound and video. MediaServices forwards the window's sound calls
 * to its SoundChannels and its video calls to the multimedia wrapper, while MediaActionServices
 * gives hotspot actions the same channels. InstallMediaServices creates a MediaHolder parented to
 * the window that owns the channels and both services. It then installs the services and video
 * windows and wires the animated-picture templates to the click, move and drop handlers, and
 * SoundChannelsOf finds the channels again by scanning the window's children.
 */
#include "media/media_services.h"

#include "core/click_handling.h"
#include "core/game.h"
#include "media/animated_pictures.h"
#include "media/mmedia.h"
#include "platform/qt_media_player.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/control_video_windows.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/mouse_event.h"
#include "platform/ui/picture_box_control.h"
#include "project/procedure_guard.h"
#include "project/record_reader.h"

#include <QObject>

namespace storyloom {

bool MediaServices::StoreFrameChannelRow(int channel, const ChannelSettings& row) {
    return channels_.StoreFrameSettings(channel, row);
}

void MediaServices::SetFadeDuration(double seconds) { channels_.FadeDuration = seconds; }

void MediaServices::StopAnyWavOrMP3() { channels_.StopAnyWavOrMP3(); }

void MediaServices::StopChannelPlayer(int channel) { channels_.PlayerOfChannel(channel).Stop(); }

bool MediaServices::IsFilePlaying(const QString& path) { return channels_.IsFilePlaying(path); }

// StartSound is static and acts on the channel's player, with the volume converted by
// VolumeToPlayer first.
void MediaServices::StartChannelSound(int channel, const QString& path, int playCount, double volume) {
    SoundChannels::StartSound(channels_.PlayerOfChannel(channel), path, playCount, VolumeToPlayer(volume));
}

void MediaServices::PlaySoundChannels(const QString& chnPath) {
    // A block that cannot even be opened is as unusable as one cut short.
    RunProcedure({QStringLiteral(" Unable to load old sound system information.")}, [&] {
        RecordReader reader = RecordReader::Open(chnPath);
        channels_.PlaySoundChannels(reader);
    });
}

void MediaServices::PlayChannels() { channels_.PlayChannels(); }

void MediaServices::EnableTimerAudioFade() { channels_.EnableTimerAudioFade(); }

void MediaServices::FadeStep(double progress) { channels_.FadeStep(progress); }

void MediaServices::StopAllPlayers() { channels_.StopAllPlayers(); }

void MediaServices::ClearAudioWarning() { channels_.AudioWarningShown = false; }

void MediaServices::PlayMovieWithStop(const FrameVideo& video) {
    RunProcedure({QStringLiteral(" Unable to play video. "), true}, [&] {
        // The window is shown first, since the video is drawn into one of its picture boxes.
        if (!game_.isVisible()) game_.show();
        // The video's flag picks the cut-scene area or the main picture box, whose native handle
        // becomes the video's parent window.
        const PictureBoxControl* where = video.inCutSceneArea ? game_.CutSceneArea : game_.PictureBox;
        // Without stretching, position and size go as zeros and PlayMovie sends no placement
        // command.
        if (video.stretched)
            media_.PlayMovie(video.path, where->hWnd(), true, video.left, video.top, video.width, video.height);
        else
            media_.PlayMovie(video.path, where->hWnd(), false, 0, 0, 0, 0);
        // Reached only when PlayMovie returned without a failure.
        game_.StopMovie = false;
    });
}

void MediaServices::StopMovie() { media_.StopMovie(); }

void MediaServices::CloseMovie() { media_.mmClose(); }

QString MediaServices::MovieStatus() { return media_.Status(); }

bool MediaActionServices::IsChannelPlayerPlaying(int channel) const {
    return channels_.PlayerOfChannel(channel).PlayState() == MediaPlayer::kPlaying;
}

void MediaActionServices::StoreActionChannelRow(int channel, const ChannelSettings& row) {
    channels_.StoreActionSettings(channel, row);
}

void MediaActionServices::PlaySoundChannels(RecordReader& file) { channels_.PlaySoundChannels(file); }

namespace {

// Owns the window's sound channels and both services for as long as the
// window lives; the action link leaves its chain when it goes.
class MediaHolder : public QObject {
public:
    // Parenting to the window makes Qt delete the holder, channels and services with it; members
    // are built in declaration order, so both services receive channels already constructed.
    MediaHolder(Game& game, const SoundChannels::PlayerFactory& makePlayer)
        : QObject(&game), channels(makePlayer), services(game, Mmedia::Instance(), channels), actions(channels) {}
    SoundChannels channels;
    MediaServices services;
    MediaActionServices actions;
};

SoundChannels::PlayerFactory RealPlayers() {
    return [] { return std::make_unique<QtMediaPlayer>(); };
}

void ConnectAnimatedPictures(Game& game) {
    // The templates carry the handlers to every picture loaded later.
    VisualControl& box = game.AniGifBox->Item(0);
    box.events.mouseDown = [&game](VisualControl& target, const MouseEventArgs& args) {
        AniGifBox_MouseDown(game, qint16(target.Index()), args);
    };
    box.events.mouseMove = [&game](VisualControl&, const MouseEventArgs&) { AniGifBox_MouseMove(game); };

    // The picture fills its box: the mouse over it belongs to the box, at
    // the same point measured from the box's corner.
    VisualControl& gif = game.AniGif->Item(0);
    gif.events.mouseDown = [&game](VisualControl& target, const MouseEventArgs& args) {
        MouseEventArgs inBox = args;
        inBox.x += target.Left();
        inBox.y += target.Top();
        // Example: a press at (5, 5) on a GIF placed at (0, 0) in its box reaches the box handler
        // as (5, 5).
        AniGifBox_MouseDown(game, qint16(target.Index()), inBox);
    };
    gif.events.mouseMove = [&game](VisualControl&, const MouseEventArgs&) { AniGifBox_MouseMove(game); };
    // Only the GIF takes drops; the box template gets no drop handler.
    gif.events.dragDrop = [&game](VisualControl& target, VisualControl& source, double x, double y) {
        AniGif_DragDrop(game, qint16(target.Index()), source, x, y);
    };
}

} // namespace

void InstallMediaServices(Game& game, const SoundChannels::PlayerFactory& makePlayer) {
    // The window owns the holder as its Qt parent; nothing here deletes it.
    auto* holder = new MediaHolder(game, makePlayer ? makePlayer : RealPlayers());
    holder->channels.UseTimerAudioFade(game.TimerAudioFade);
    game.Services().Append(&holder->services);
    ActionServices::Install(&holder->actions);
    // One video-windows object serves the whole run, however many times this is called.
    static ControlVideoWindows videoWindows;
    VideoWindows::Install(&videoWindows);
    ConnectAnimatedPictures(game);
}

SoundChannels* SoundChannelsOf(Game& game) {
    // The holder has no meta-object of its own: look for its type, not its class name.
    for (QObject* child : game.children())
        if (auto* holder = dynamic_cast<MediaHolder*>(child)) return &holder->channels;
    return nullptr;
}

void AniGifBox_MouseDown(Game& game, qint16 Index, const MouseEventArgs& args) {
    // Find gives null for an index with no loaded element; the press is then ignored.
    const FrameControl* box = game.AniGifBox->Find(Index);
    if (!box) return;
    const QPointF position = AniGifBoxClickPosition(*box, args.x, args.y);
    SaveClickPos(float(position.x()), float(position.y()));
    AreaClick(game, Index, args.button);
}

void AniGifBox_MouseMove(Game& game) { Picture_MouseMove(game); }

void AniGif_DragDrop(Game& game, qint16 Index, VisualControl& source, double x, double y) {
    // Only the source named pickedobject, in any letter case, is accepted; other drops change
    // nothing.
    if (source.Name().toLower() != QStringLiteral("pickedobject")) return;
    const AnimatedGifControl* gif = game.AniGif->Find(Index);
    if (!gif) return;
    const QPointF position = AniGifDropPosition(*gif, x, y);
    SaveClickPos(float(position.x()), float(position.y()));
    // Unlike a drop on a plain hotspot, the cut-scene area and a running
    // video are left as they are.
    const qint16 r = MakeAction(game, Index, ActionServices::Current().DraggedItemIndex());
    // An action that ends the game starts unloading the window, one that opened a frame leaves the
    // areas to that frame, and any other result refreshes which areas show.
    if (r == kActionEndsGame)
        game.StartUnloading();
    else if (r != kActionOpenedFrame)
        game.ShowOrNotShowAreas();
}

} // namespace storyloom
