// The window procedures of a form and of the pages and frames inside it, and the focus they keep
// where the dialog manager would keep it.
#pragma once

#include <windows.h>

#include "platform/win32/win32_windows.h"

namespace promptcraft::platform::win32 {

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A control that left the screen or was disabled gives the focus to the tab control.
void RepairFocus(Window& w);

// The tab control's current page is shown and enabled, the others hidden and disabled.
void ShowPage(Window& w, Control& tabs);

}  // namespace promptcraft::platform::win32
