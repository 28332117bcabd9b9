// The controls that behave otherwise than Windows' own: text boxes that count and paste line
// breaks as the program's boxes do, and buttons whose tab stop and default the layout decides.
#pragma once

#include <windows.h>

namespace promptcraft::platform::win32 {

void SubclassTextBox(HWND box);
void SubclassButton(HWND button, bool tabStop);

}  // namespace promptcraft::platform::win32
