#pragma once

#include "platform/animated_picture.h"
#include "platform/ui/visual_control.h"

namespace storyloom {

// The animated-GIF control of hotspots (the AniGif array): it takes the
// natural size of the file it loads, plays it at a speed and paints the
// frame of the moment. It sits at 0, 0 inside a container (AniGifBox) that
// receives the mouse; the current frame is also what a transition captures.
class AnimatedGifControl : public VisualControl {
public:
    AnimatedGifControl(const QString& name, QObject* owner);

    QString FileName() const { return picture_.FileName(); }
    // Loads the file and takes its size. RuntimeError "File not found" (the
    // picture stays as it was) or "Invalid picture" (the picture is emptied).
    void SetFileName(const QString& path);
    int Speed() const { return picture_.Speed(); }
    void SetSpeed(int speed) { picture_.SetSpeed(speed); }
    void Play() { picture_.Play(); }
    void Stop() { picture_.Stop(); }
    bool IsPlaying() const { return picture_.IsPlaying(); }
    QImage CurrentFrame() const { return picture_.CurrentFrame(); }

    bool IsWindowed() const override { return true; }
    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;
    const MemberTable& Members() const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    AnimatedPicture picture_;
};

} // namespace storyloom
