// The project's pictures as Windows draws them: RGBA images scaled by whole pixels, so pixel art
// stays sharp at every DPI, and icons made from them for title bars.
#pragma once

#include <windows.h>

#include "platform/pictures/image.h"

namespace promptcraft::platform::win32 {

// Nearest-neighbour to the size of `box`, blended over what is there by the image's alpha.
void DrawImage(HDC dc, const RECT& box, const pictures::Image& image);

// An icon with the image's alpha as its mask; the caller destroys it.
HICON MakeIcon(const pictures::Image& image);

}  // namespace promptcraft::platform::win32
