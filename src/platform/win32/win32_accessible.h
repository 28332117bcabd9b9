// Names for screen readers of controls whose window text does not name them: an option shown
// only as its circle, a picture. Their window text stays empty, since a button draws the text
// it holds; the name is answered to WM_GETOBJECT instead.
#pragma once

#include <windows.h>

#include <string>

namespace promptcraft::platform::win32 {

// From now on the control tells MSAA clients `name` as its name; everything else about it is
// what the system's own accessible object of the control tells.
void GiveAccessibleName(HWND control, std::wstring name);

}  // namespace promptcraft::platform::win32
