/*
 * Decodes text art into an RGBA image, one character to a pixel. Sizes are checked before the rows
 * are read, and the first mismatch or unknown character throws through Reject, so no partly
 * decoded image is returned.
 */
#include "art/pixel_art.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace promptcraft::art {
namespace {

std::optional<std::size_t> PaletteIndex(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::size_t>(c - '0');
  // 'B' gives 1 + 10 = 11, the yellow entry.
  if (c >= 'A' && c <= 'F') return static_cast<std::size_t>(c - 'A' + 10);
  return std::nullopt;
}

[[noreturn]] void Reject(const std::string& what) {
  throw std::invalid_argument("malformed pixel art: " + what);
}

}  // namespace

Image Decode(const PixelArt& art) {
  // Checked first, since a negative height would turn into a huge number in the cast below.
  if (art.width <= 0 || art.height <= 0) {
    Reject("size " + std::to_string(art.width) + "x" + std::to_string(art.height));
  }
  // Keeps the row index in the loop within the span.
  if (art.rows.size() != static_cast<std::size_t>(art.height)) {
    Reject(std::to_string(art.rows.size()) + " rows for a height of " + std::to_string(art.height));
  }
  Image image = MakeImage(art.width, art.height, kTransparent);
  for (int y = 0; y < art.height; ++y) {
    const std::string_view row = art.rows[static_cast<std::size_t>(y)];
    if (row.size() != static_cast<std::size_t>(art.width)) {
      Reject("row " + std::to_string(y) + " has " + std::to_string(row.size()) +
             " pixels for a width of " + std::to_string(art.width));
    }
    for (int x = 0; x < art.width; ++x) {
      const char c = row[static_cast<std::size_t>(x)];
      // The image was filled with kTransparent, so the pixel is already right.
      if (c == kTransparentChar) continue;
      const std::optional<std::size_t> index = PaletteIndex(c);
      if (!index) {
        Reject("unknown pixel character '" + std::string(1, c) + "' at (" + std::to_string(x) +
               ", " + std::to_string(y) + ")");
      }
      image.Set(x, y, kPalette[*index]);
    }
  }
  return image;
}

}  // namespace promptcraft::art
