#pragma once

// Pictures written as text, one character per pixel, so that a change to an icon can be reviewed
// in a diff like any other source change.

#include <array>
#include <span>
#include <string_view>

#include "platform/image.h"

namespace promptcraft::art {

using platform::Image;
using platform::Rgba;

// The 16-colour palette the icons are drawn in, indexed by the pixel character:
//
//   '0' black        (  0,   0,   0)    '8' dark grey (128, 128, 128)
//   '1' dark red     (128,   0,   0)    '9' red       (255,   0,   0)
//   '2' dark green   (  0, 128,   0)    'A' lime      (  0, 255,   0)
//   '3' olive        (128, 128,   0)    'B' yellow    (255, 255,   0)
//   '4' dark blue    (  0,   0, 128)    'C' blue      (  0,   0, 255)
//   '5' purple       (128,   0, 128)    'D' magenta   (255,   0, 255)
//   '6' teal         (  0, 128, 128)    'E' cyan      (  0, 255, 255)
//   '7' light grey   (192, 192, 192)    'F' white     (255, 255, 255)
//
// '.' is a transparent pixel: the icon's mask, where the background shows through.
// Only upper-case hex digits are pixel characters.
inline constexpr std::array<Rgba, 16> kPalette = {{
    {0, 0, 0, 255},
    {128, 0, 0, 255},
    {0, 128, 0, 255},
    {128, 128, 0, 255},
    {0, 0, 128, 255},
    {128, 0, 128, 255},
    {0, 128, 128, 255},
    {192, 192, 192, 255},
    {128, 128, 128, 255},
    {255, 0, 0, 255},
    {0, 255, 0, 255},
    {255, 255, 0, 255},
    {0, 0, 255, 255},
    {255, 0, 255, 255},
    {0, 255, 255, 255},
    {255, 255, 255, 255},
}};

inline constexpr char kTransparentChar = '.';

// What a '.' decodes to: fully transparent black.
inline constexpr Rgba kTransparent = {0, 0, 0, 0};

struct PixelArt {
  int width = 0;
  int height = 0;
  std::span<const std::string_view> rows;  // top line first, `width` characters each
};

// Pixel sources are compiled in, so a malformed one (a size that does not match its rows, a row
// of the wrong length, a character outside the palette) is a bug: throws std::invalid_argument.
Image Decode(const PixelArt& art);

}  // namespace promptcraft::art
