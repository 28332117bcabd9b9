#pragma once

// A plain RGBA raster that every backend can turn into its own bitmap type.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace promptcraft::platform {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row-major, top line first

  // Out-of-range coordinates are a drawing bug, so they throw rather than read or write past the
  // buffer.
  Rgba At(int x, int y) const { return pixels[Index(x, y)]; }
  void Set(int x, int y, Rgba colour) { pixels[Index(x, y)] = colour; }

 private:
  std::size_t Index(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) {
      throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") is outside a " + std::to_string(width) + "x" +
                              std::to_string(height) + " image");
    }
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

inline Image MakeImage(int width, int height, Rgba fill) {
  if (width < 0 || height < 0) {
    throw std::invalid_argument("image size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is negative");
  }
  return Image{
      width, height,
      std::vector<Rgba>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)};
}

}  // namespace promptcraft::platform
