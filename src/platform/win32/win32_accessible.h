// What screen readers are told through MSAA beyond what the window texts and the system's own
// accessible objects tell: names of controls whose window text does not name them (an option
// shown only as its circle, a picture, a button left without a caption), whose window text stays
// empty since a button draws the text it holds; every control's role and state; the tabs of a
// tab control; the message box as an alert. Each control answers WM_GETOBJECT with the system's
// accessible object of it, in which only these are replaced.
#pragma once

#include <windows.h>

#include <string>

#include "platform/layout.h"

namespace promptcraft::platform::win32 {

// From now on the control tells MSAA clients `name` as its name while its window text is
// empty; everything else about it is what the system's own accessible object of the control
// tells.
void GiveAccessibleName(HWND control, std::wstring name);

// The control tells MSAA clients the role of its kind and the state it is in: checked, out of
// sight or out of reach through its containers; a tab control's tabs are its children, the
// current one selected.
void GiveAccessibleRole(HWND control, ControlKind kind);

// The button tells MSAA clients, in its state, whether it is the window's chosen default; it
// neither looks nor acts as a default push button.
void MarkAccessibleDefault(HWND button, bool isDefault);

// While it lives, a message box this thread shows tells MSAA clients that it is an alert, its
// prompt a static text, its icon a graphic named `iconName`, its buttons push buttons in order.
class AccessibleMessageBox {
 public:
  explicit AccessibleMessageBox(std::wstring iconName);
  ~AccessibleMessageBox();
  AccessibleMessageBox(const AccessibleMessageBox&) = delete;
  AccessibleMessageBox& operator=(const AccessibleMessageBox&) = delete;

 private:
  HHOOK previousHook_;
  std::wstring previousIconName_;
};

}  // namespace promptcraft::platform::win32
