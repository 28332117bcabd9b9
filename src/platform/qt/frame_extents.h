// The frame a window manager will put around a window, known before the window is first shown,
// so that a window centred while hidden is centred with its frame.
#pragma once

#include <QMargins>
#include <QWidget>

namespace promptcraft::platform::qt {

// The frame of a shown window, as Qt knows it; before the first show, the frame extents the
// window manager gives on request (none without a window manager, or off X).
QMargins FrameOf(QWidget& window);

// Where the frame's top-left corner stands, or will once the window is shown, and moving it
// there. Qt places a shown window by its frame, and a hidden one by its inside.
QPoint FramePosition(QWidget& window);
void MoveFrame(QWidget& window, QPoint to);

}  // namespace promptcraft::platform::qt
