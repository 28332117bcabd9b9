#pragma once

// The pictures and window icons the layouts show, each made the first time it is asked for and
// kept for the life of the process: `.picture = art::ButtonRows`.

#include "platform/picture.h"

namespace promptcraft::art {

// The window icon of every window: the light bulb.
const platform::WindowIcon& LightBulb();

// The default-button marker.
const platform::Picture& HandMarker();

// The Icon frame's pictures.
const platform::Picture& Critical();
const platform::Picture& Exclamation();
const platform::Picture& Question();
const platform::Picture& Information();

// The faces of the button sets, with their captions.
const platform::Picture& ButtonRows();

}  // namespace promptcraft::art
