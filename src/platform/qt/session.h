// Which graphical session the program can reach, found before Qt is started: Qt itself aborts
// when its platform plugin is missing or the display does not answer.
#pragma once

#include <optional>
#include <string>

namespace promptcraft::platform::qt {

// The Qt platform to start on: the first of those asked for (QT_QPA_PLATFORM, or Wayland then X
// in a Wayland session, or X) whose plugin is installed and whose display answers. None when no
// session can be reached.
std::optional<std::string> ReachableSession();

}  // namespace promptcraft::platform::qt
