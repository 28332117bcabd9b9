#pragma once

// The picture beside the button-set options: six rows of raised button faces, one row per set.
// The faces are drawn here; the captions are left to each backend, which writes them in its own
// dialog font into the boxes returned alongside the image.

#include <string_view>
#include <vector>

#include "platform/pictures/image.h"

namespace promptcraft::pictures {

inline constexpr int kButtonRowsWidth = 155;
inline constexpr int kButtonRowsHeight = 147;

// The inside of one face, within its edges, in image pixels: the backend centres `text` here in
// black.
struct CaptionBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string_view text;
};

struct ButtonRows {
  Image image;                       // opaque, kButtonRowsWidth x kButtonRowsHeight
  std::vector<CaptionBox> captions;  // row by row from the top, faces from the left
};

ButtonRows DrawButtonRows();

}  // namespace promptcraft::pictures
