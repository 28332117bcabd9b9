// The project's pictures as Windows draws them: RGBA images scaled by whole pixels, so pixel art
// stays sharp at every DPI, icons made from them for title bars, and the pictures of the layouts
// with their captions.
#pragma once

#include <windows.h>

#include "platform/picture.h"

namespace promptcraft::platform::win32 {

struct Window;

// Nearest-neighbour to the size of `box`, blended over what is there by the image's alpha.
void DrawImage(HDC dc, const RECT& box, const Image& image);

// An icon with the image's alpha as its mask; the caller destroys it.
HICON MakeIcon(const Image& image);

// The window's title-bar icons from its layout's icon, when it has one.
void SetWindowIcons(Window& w);

// A picture control's picture, at its natural size in the control's top-left corner.
void DrawPicture(Window& w, HDC dc, const Picture& picture);

}  // namespace promptcraft::platform::win32
