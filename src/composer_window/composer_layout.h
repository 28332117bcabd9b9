// The composer window as it stands when loaded: menus, the three pages and every control.
#pragma once

#include "platform/layout.h"

namespace promptcraft {

extern const platform::WindowLayout kComposerLayout;

}  // namespace promptcraft
