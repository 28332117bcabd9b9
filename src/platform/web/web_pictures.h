// The pictures of the windows and the message box, drawn on canvases from the project's pixel
// art, as the desktop editions draw them.
#pragma once

#include <emscripten/val.h>

#include "platform/layout.h"

namespace promptcraft::platform::web {

// Draws the picture on the canvas, sized to the picture; captions are drawn in `font`.
void DrawPicture(emscripten::val canvas, PictureId picture, const Font& font);

// A new canvas with the picture drawn on it.
emscripten::val PictureElement(PictureId picture, const Font& font);

// A window's icon, as its title bar shows it: 16 x 16.
void DrawSmallIcon(emscripten::val canvas, PictureId picture);

}  // namespace promptcraft::platform::web
