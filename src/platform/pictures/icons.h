#pragma once

// The two hand-drawn icons of the composer window. Each comes in the two sizes a window icon
// needs; backends decode them with Decode() and keep the transparency as the icon mask.

#include "platform/pictures/pixel_art.h"

namespace promptcraft::pictures {

struct IconArt {
  PixelArt large;  // 32x32
  PixelArt small;  // 16x16
};

// The window icon: a yellow light bulb with six short rays around it.
const IconArt& LightBulb();

// The default-button marker: a hand in a cuff and sleeve, its index finger pointing up.
const IconArt& HandMarker();

}  // namespace promptcraft::pictures
