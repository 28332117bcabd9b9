#pragma once

// The two hand-drawn icons of the composer window, as text, each in the two sizes a window icon
// needs. pictures.h makes the pictures the layouts show from them.

#include "art/pixel_art.h"

namespace promptcraft::art {

struct IconArt {
  PixelArt large;  // 32x32
  PixelArt small;  // 16x16
};

// The window icon: a yellow light bulb with six short rays around it.
const IconArt& LightBulbArt();

// The default-button marker: a hand in a cuff and sleeve, its index finger pointing up.
const IconArt& HandMarkerArt();

}  // namespace promptcraft::art
