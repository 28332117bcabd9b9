// The DPI a window is drawn at. Windows 10 gives each window its own; before it, every window
// is drawn at the system's, and the calls that tell a window's are missing, so they are looked
// up when first needed rather than imported.
#pragma once

#include <windows.h>

namespace promptcraft::platform::win32 {

// The window's DPI; the system's where Windows tells no other.
UINT DpiOf(HWND window);

// The DPI the system started with, which the screen's size is told in.
UINT SystemDpi();

// The outer rectangle of a window with `client` as its client area at `dpi`: at the system's
// metrics where Windows knows no others.
void AdjustForDpi(RECT& client, DWORD style, bool menu, UINT dpi);

}  // namespace promptcraft::platform::win32
