// The desktop's platform on Windows.
#include <windows.h>

#include "platform/desktop.h"
#include "platform/win32/win32_platform.h"

namespace promptcraft::platform {

std::unique_ptr<Platform> MakeDesktopPlatform(int, char**) {
  // A process without an interactive window station (a service) has no screen to show windows on.
  if (GetSystemMetrics(SM_CXSCREEN) <= 0) return nullptr;
  return std::make_unique<win32::Win32Platform>(GetModuleHandleW(nullptr));
}

}  // namespace promptcraft::platform
