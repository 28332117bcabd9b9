// The platform of the desktop this build is for: Qt on Linux, Win32 on Windows.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace promptcraft::platform {

// Null when there is no graphical session to show windows in.
std::unique_ptr<Platform> MakeDesktopPlatform(int argc, char** argv);

}  // namespace promptcraft::platform
