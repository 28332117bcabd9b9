/*
 * Leads from a window handle, id or name to the Window or Control behind it. WindowOf climbs to
 * the root window and reads the pointer that FormProc stored there, which is null once the window
 * is destroyed.
 */
#include "platform/win32/win32_windows.h"

#include "platform/win32/utf16.h"

namespace promptcraft::platform::win32 {

bool Usable(HWND control) {
  if (control == nullptr || !IsWindowVisible(control)) return false;
  for (HWND h = control; h != nullptr; h = GetAncestor(h, GA_PARENT)) {
    if (!IsWindowEnabled(h)) return false;
    // The parent of a top-level window is the desktop, so the climb ends at the root.
    if (h == GetAncestor(h, GA_ROOT)) break;
  }
  return true;
}

std::wstring WindowText(HWND window) {
  // The extra character is room for the terminator GetWindowTextW writes; the resize then cuts the
  // string to the count copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

Control::Control(const ControlLayout& control, int controlId)
    : layout(&control),
      id(controlId),
      caption(Widen(control.caption)),
      enabled(control.settings.enabled),
      visible(control.settings.visible) {}

Window::~Window() {
  for (auto& [key, font] : fonts) DeleteObject(font);
  if (bigIcon != nullptr) DestroyIcon(bigIcon);
  if (smallIcon != nullptr) DestroyIcon(smallIcon);
  if (pageKeys != nullptr) DestroyAcceleratorTable(pageKeys);
}

Control* Window::ByHandle(HWND h) {
  if (h == nullptr) return nullptr;
  for (Control& c : controls) {
    if (c.hwnd == h) return &c;
  }
  return nullptr;
}

Control* Window::ById(int id) {
  // An id below kFirstControlId wraps to a huge index, so the id is tested too; 102 gives
  // controls[2].
  auto index = static_cast<std::size_t>(id - kFirstControlId);
  return id >= kFirstControlId && index < controls.size() ? &controls[index] : nullptr;
}

Control& Window::Named(std::string_view name) { return controls[ControlIndex(Layout(), name)]; }

Window* WindowOf(HWND hwnd) {
  return reinterpret_cast<Window*>(GetWindowLongPtrW(GetAncestor(hwnd, GA_ROOT), GWLP_USERDATA));
}

}  // namespace promptcraft::platform::win32
