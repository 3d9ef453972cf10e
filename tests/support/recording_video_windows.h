#pragma once

#include "platform/video_window.h"

#include <QImage>
#include <map>

namespace storyloom::test {

// A game window that only remembers what video it was given.
struct RecordingVideoWindow : VideoWindow {
    void ShowVideoFrame(const QImage& frame, const QRect& target) override {
        ++frames;
        lastFrame = frame;
        lastTarget = target;
        showing = true;
    }
    void HideVideo() override { showing = false; }

    int frames = 0;
    QImage lastFrame;
    QRect lastTarget;
    bool showing = false;
};

// Windows found by number; installs itself for its lifetime.
class RecordingVideoWindows : public VideoWindows {
public:
    RecordingVideoWindows() { VideoWindows::Install(this); }
    ~RecordingVideoWindows() override { VideoWindows::Install(nullptr); }
    RecordingVideoWindows(const RecordingVideoWindows&) = delete;
    RecordingVideoWindows& operator=(const RecordingVideoWindows&) = delete;

    VideoWindow* FindVideoWindow(qint64 hWnd) override {
        const auto it = windows.find(hWnd);
        return it == windows.end() ? nullptr : &it->second;
    }

    std::map<qint64, RecordingVideoWindow> windows;
};

} // namespace storyloom::test
