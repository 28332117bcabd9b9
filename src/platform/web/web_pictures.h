// The pictures of the windows, drawn on canvases from the layouts' picture data, and the
// message box's icons, which are this platform's own as each desktop's are.
#pragma once

#include <emscripten/val.h>

#include "platform/layout.h"
#include "platform/picture.h"

namespace promptcraft::platform::web {

// Draws the picture on the canvas at its natural size; its captions are written in `font`.
void DrawPicture(emscripten::val canvas, const Picture& picture, const Font& font);

// A window's icon as its title bar shows it: the small image.
void DrawSmallIcon(emscripten::val canvas, const WindowIcon& icon);

// A new canvas with the message box's icon of the style's icon bits (16, 32, 48 or 64).
emscripten::val MessageBoxIcon(int iconBits);

}  // namespace promptcraft::platform::web
