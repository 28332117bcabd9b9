// The pictures of the windows and the message box, drawn on canvases from the program's picture
// data.
#pragma once

#include <emscripten/val.h>

#include "platform/layout.h"
#include "platform/picture.h"

namespace promptcraft::platform::web {

// Draws the picture on the canvas at its natural size; its captions are written in `font`.
void DrawPicture(emscripten::val canvas, const Picture& picture, const Font& font);

// A window's icon as its title bar shows it: the small image.
void DrawSmallIcon(emscripten::val canvas, const WindowIcon& icon);

}  // namespace promptcraft::platform::web
