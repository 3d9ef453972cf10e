#pragma once

#include <QRect>
#include <QtGlobal>

class QImage;

namespace storyloom {

// A window of the game in which a video can play as a child picture over
// the window's own content (the game picture or the cut-scene area).
class VideoWindow {
public:
    virtual ~VideoWindow() = default;
    // Shows one decoded video frame at `target`, in pixels from the window's
    // top-left corner; the frame is scaled to the rectangle.
    virtual void ShowVideoFrame(const QImage& frame, const QRect& target) = 0;
    // The video is gone: the window shows only its own content again.
    virtual void HideVideo() = 0;
};

// Finds a game window by its window number (hWnd), the way video commands
// name the window they play in. The game window installs its lookup; until
// then no window can be found and videos play without a picture.
class VideoWindows {
public:
    virtual ~VideoWindows() = default;
    virtual VideoWindow* FindVideoWindow(qint64 hWnd) = 0;

    // Installs the lookup in use (not owned); nullptr removes it.
    static void Install(VideoWindows* windows);
    // The window with this number, or nullptr.
    static VideoWindow* Find(qint64 hWnd);
};

} // namespace storyloom
