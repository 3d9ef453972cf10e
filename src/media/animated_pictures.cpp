/*
 * Creates, reloads and removes hotspots' animated pictures held in two parallel control arrays,
 * GIF element n sitting inside box element n. AniGifNewWithIndex loads both elements, places the
 * box and hands over to AniGifUpdate. That call either unloads the pair or, for an existing file,
 * lets Load set file, speed and visibility and fit the box to the picture.
 */
#include "media/animated_pictures.h"

#include "core/game_flags.h"
#include "platform/animated_picture.h"
#include "platform/file_lookup.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/frame_control.h"
#include "project/procedure_guard.h"

namespace storyloom {

AnimatedPictures::AnimatedPictures(ControlArray<FrameControl>& AniGifBox, ControlArray<AnimatedGifControl>& AniGif,
                                   std::function<void()> refocusGameWindow)
    : AniGifBox_(AniGifBox), AniGif_(AniGif), refocusGameWindow_(std::move(refocusGameWindow)) {}

qint16 AnimatedPictures::AniGifNewWithIndex(qint16 NewIndex, const QString& FileName, qint16 X, qint16 Y,
                                            qint16 Speed) {
    if (FileName.isEmpty() || NewIndex < 1) return 0;
    FrameControl& box = AniGifBox_.Load(NewIndex);
    // The box is loaded first because the GIF is placed inside it.
    AniGif_.Load(NewIndex).SetContainer(&box);
    // Only the position changes here; the box takes the picture's size later in Load.
    box.Move(X, Y, box.Width(), box.Height());
    box.ZOrder(0);
    AniGifUpdate(NewIndex, FileName, Speed);
    return NewIndex;
}

void AnimatedPictures::AniGifUpdate(qint16 Index, const QString& FileName, qint16 Speed) {
    if (GameFlags().GameStopped) return;
    RunProcedure({" Unable to load '" + FileName + "'."}, [&] {
        if (FileName.isEmpty()) {
            AniGif_.Unload(Index);
            AniGifBox_.Unload(Index);
        } else if (FileExists(FileName)) {
            Load(Index, FileName, Speed);
        }
    });
}

void AnimatedPictures::Load(qint16 Index, const QString& FileName, qint16 Speed) {
    AnimatedGifControl& gif = AniGif_[Index];
    gif.SetFileName(FileName);
    gif.Move(0, 0, gif.Width(), gif.Height());
    gif.SetSpeed(Speed < 1 ? AnimatedPicture::kNormalSpeed : Speed);
    gif.Play();
    gif.SetVisible(true);
    FrameControl& box = AniGifBox_[Index];
    // The box keeps its place and takes the GIF's size, read after the file has been set.
    box.Move(box.Left(), box.Top(), gif.Width(), gif.Height());
    if (refocusGameWindow_) refocusGameWindow_();
}

QPointF AniGifBoxClickPosition(const FrameControl& box, double x, double y) {
    return {box.Left() + x, box.Top() + y};
}

QPointF AniGifDropPosition(const AnimatedGifControl& gif, double x, double y) {
    return {gif.Left() + x, gif.Top() + y};
}

} // namespace storyloom
