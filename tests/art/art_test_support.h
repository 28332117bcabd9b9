// What the art tests share: colours written out by value, so the tests do not lean on the tables
// they check, a printer for them and a check over a rectangle of pixels.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/image.h"

namespace promptcraft::platform {

// Found by argument-dependent lookup, so failures print colours instead of raw bytes.
inline void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

}  // namespace promptcraft::platform

namespace promptcraft::art::testing_support {

using platform::Image;
using platform::Rgba;

inline constexpr Rgba kBlack = {0, 0, 0, 255};
inline constexpr Rgba kWhite = {255, 255, 255, 255};
inline constexpr Rgba kLightGrey = {192, 192, 192, 255};
inline constexpr Rgba kDarkGrey = {128, 128, 128, 255};
inline constexpr Rgba kYellow = {255, 255, 0, 255};
inline constexpr Rgba kCyan = {0, 255, 255, 255};
inline constexpr Rgba kRed = {255, 0, 0, 255};
inline constexpr Rgba kBlue = {0, 0, 255, 255};
inline constexpr Rgba kClear = {0, 0, 0, 0};

// Every pixel of the rectangle from (left, top) to (right, bottom), both ends included.
inline testing::AssertionResult AllPixels(const Image& image, int left, int top, int right,
                                          int bottom, Rgba colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (image.At(x, y) != colour) {
        return testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << testing::PrintToString(image.At(x, y))
               << ", expected " << testing::PrintToString(colour);
      }
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace promptcraft::art::testing_support
