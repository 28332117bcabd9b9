// Places a window in the middle of the whole screen.
#pragma once

#include "platform/form.h"
#include "platform/platform.h"

namespace promptcraft {

// Not clamped: a window larger than the screen gets a negative left or top, and half twips are
// passed on for the platform to round.
void CenterForm(platform::Platform& platform, platform::Form& form);

}  // namespace promptcraft
