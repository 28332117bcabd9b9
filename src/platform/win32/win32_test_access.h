// What the Win32 backend tells its tests about the windows it makes, so that they find them
// with the toolkit's own means: a form's window by its class and caption, a control by its id,
// the message box by its own window. The one thing no window shows is the style the message
// box was asked for, which is kept for the tests while the box is open.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/layout.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_build.h"
#include "platform/win32/win32_windows.h"

namespace promptcraft::platform::win32 {

// The request of the message box this thread has open, while MessageBoxW waits for its answer.
struct MessageBoxRequest {
  std::string prompt;
  std::int32_t style = 0;
  std::string title;
};
const std::optional<MessageBoxRequest>& OpenMessageBoxRequest();

// A loaded form's window: a window of this thread of the forms' class, titled with the caption
// of its layout. Null when the form is not loaded.
inline HWND FindFormWindow(const WindowLayout& layout) {
  struct Search {
    std::wstring caption;
    HWND found = nullptr;
  } search{Widen(layout.caption)};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        wchar_t name[64] = {};
        GetClassNameW(h, name, 64);
        if (std::wstring_view(name) != kFormClass) return TRUE;
        if (WindowText(h) != s->caption) return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The message box that `thread` shows, as Windows and Wine make it: a dialog whose prompt is
// the static text with the id kMessageBoxText. Null when none is on the screen.
inline constexpr int kMessageBoxText = 0xFFFF;
inline HWND FindMessageBoxWindow(DWORD thread = GetCurrentThreadId()) {
  HWND box = nullptr;
  EnumThreadWindows(
      thread,
      [](HWND h, LPARAM found) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(h, name, 16);
        if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(h)) return TRUE;
        *reinterpret_cast<HWND*>(found) = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&box));
  return box;
}

// The control at `index` of the form's layout: the window inside the form with its id (for a
// frame, its group box). Null when there is none.
inline HWND FindControlWindow(HWND form, std::size_t index) {
  struct Search {
    int id;
    HWND found = nullptr;
  } search{kFirstControlId + static_cast<int>(index)};
  if (form == nullptr) return nullptr;
  EnumChildWindows(
      form,
      [](HWND h, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (GetDlgCtrlID(h) != s->id) return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The named control of a loaded form; null when the form is not loaded. A control on a page not
// shown yet is made first, as showing its page or a call naming it would make it. A name the
// layout lacks is a fault of the caller.
inline HWND FindControlWindow(const WindowLayout& layout, std::string_view name) {
  HWND form = FindFormWindow(layout);
  if (Window* w = form != nullptr ? WindowOf(form) : nullptr) Made(*w, name);
  return FindControlWindow(form, ControlIndex(layout, name));
}

// The index in the layout of a control's window; none for windows of no control.
inline std::optional<std::size_t> ControlIndexOf(HWND control, const WindowLayout& layout) {
  const int id = GetDlgCtrlID(control);
  const auto index = static_cast<std::size_t>(id - kFirstControlId);
  if (id < kFirstControlId || index >= layout.controls.size()) return std::nullopt;
  return index;
}

}  // namespace promptcraft::platform::win32
