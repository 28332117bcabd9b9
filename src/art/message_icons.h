#pragma once

// The four message-box icons, 32x32, as text: the Icon frame shows them, and a message box drawn
// by the program can show the same.

#include "art/pixel_art.h"

namespace promptcraft::art {

// A red circle with a white cross.
const PixelArt& CriticalArt();
// A yellow warning triangle with a black exclamation mark.
const PixelArt& ExclamationArt();
// A white speech balloon with a blue question mark.
const PixelArt& QuestionArt();
// A white circle, edged in dark blue, with a blue letter i.
const PixelArt& InformationArt();

}  // namespace promptcraft::art
