// The pictures of the windows and the message box, drawn on canvases from the project's pixel
// art, as the desktop editions draw them.
#pragma once

#include <emscripten/val.h>

#include "platform/layout.h"

namespace promptcraft::platform::web {

// A picture control's canvas, at the picture's own size; captions drawn in `font`.
emscripten::val PictureElement(PictureId picture, const Font& font);

// A window's icon in its title bar, at 16 x 16.
emscripten::val SmallIconElement(PictureId picture);

}  // namespace promptcraft::platform::web
