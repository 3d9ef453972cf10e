#pragma once

#include "platform/video_window.h"

namespace storyloom {

// Finds the picture box a video command names by its window handle. The
// player installs one for the whole run.
class ControlVideoWindows : public VideoWindows {
public:
    VideoWindow* FindVideoWindow(qint64 hWnd) override;
};

} // namespace storyloom
