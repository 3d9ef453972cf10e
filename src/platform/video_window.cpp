/*
 * Keeps the installed window lookup in a file-level pointer, and Find returns nullptr while none
 * is installed.
 */
#include "platform/video_window.h"

namespace storyloom {

namespace {
VideoWindows* installed = nullptr;
}

void VideoWindows::Install(VideoWindows* windows) { installed = windows; }

VideoWindow* VideoWindows::Find(qint64 hWnd) { return installed ? installed->FindVideoWindow(hWnd) : nullptr; }

} // namespace storyloom
