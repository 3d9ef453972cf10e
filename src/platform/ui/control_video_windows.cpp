/*
 * Resolves a video command's window handle to a VideoWindow through the WindowHandles registry.
 */
#include "platform/ui/control_video_windows.h"

#include "platform/ui/visual_control.h"
#include "platform/ui/window_handles.h"

#include <limits>

namespace storyloom {

VideoWindow* ControlVideoWindows::FindVideoWindow(qint64 hWnd) {
    // Zero, negative and oversized handles yield null, so the narrowing int cast never wraps.
    if (hWnd <= 0 || hWnd > std::numeric_limits<int>::max()) return nullptr;
    return dynamic_cast<VideoWindow*>(WindowHandles::Find(int(hWnd)));
}

} // namespace storyloom
