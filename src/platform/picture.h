#pragma once

// What a layout shows as a picture or a window icon, as plain data: every backend draws it the
// same way, whatever the picture is.

#include <string_view>
#include <vector>

#include "platform/image.h"

namespace promptcraft::platform {

// A text written into a picture: centred in its box, in black, in the dialog font. The box is in
// image pixels.
struct PictureCaption {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string_view text;
};

// Drawn at its natural size, one image pixel to 15 twips, in the control's top-left corner; the
// transparent pixels show the control's background.
struct Picture {
  Image image;
  std::vector<PictureCaption> captions;
};

// A window's icon in the two sizes a title bar and a task bar ask for.
struct WindowIcon {
  Image large;  // 32x32
  Image small;  // 16x16
};

}  // namespace promptcraft::platform
