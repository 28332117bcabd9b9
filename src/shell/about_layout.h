// The About window as it stands when loaded.
#pragma once

#include "platform/layout.h"

namespace promptcraft {

extern const platform::WindowLayout kAboutLayout;

}  // namespace promptcraft
