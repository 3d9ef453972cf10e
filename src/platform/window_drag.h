#pragma once

#include <initializer_list>

class QWidget;

namespace storyloom {

// Windows without a title bar are moved by holding the left button down on
// them: pressing on any of `handles` (the window itself, its frames and
// labels) and moving the mouse moves `window` along.
void DragWindowBy(QWidget& window, std::initializer_list<QWidget*> handles);

} // namespace storyloom
