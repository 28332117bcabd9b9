// What the parts of the Win32 backend share: the windows it has loaded, the controls of each,
// and the class names and control ids the windows are made with.
#pragma once

#include <windows.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace promptcraft::platform::win32 {

inline constexpr wchar_t kFormClass[] = L"PromptcraftForm";
inline constexpr wchar_t kContainerClass[] = L"PromptcraftContainer";

// Control IDs start above IDOK and IDCANCEL, which the dialog manager sends for Enter and
// Escape; nothing answers to those, so the two keys press no button. The control at index i of
// a layout has the id kFirstControlId + i.
inline constexpr int kFirstControlId = 100;
inline constexpr int kFirstMenuId = 1000;
inline constexpr int kFirstPageKeyId = 2000;
inline constexpr int kNoId = 0xFFFF;

inline int Pixels(float twips, UINT dpi) {
  return static_cast<int>(std::lround(twips * dpi / 1440.0f));
}
inline float TwipsOf(int pixels, UINT dpi) { return static_cast<float>(pixels) * 1440.0f / dpi; }

// On the screen and enabled, up to the top-level window: where a click or a key can arrive.
bool Usable(HWND control);

// The window's text, whole.
std::wstring WindowText(HWND window);

struct Window;

// What the platform and its window procedures share.
struct Session {
  Platform* platform = nullptr;  // the close box unloads its window as Unload does
  HINSTANCE instance = nullptr;
  std::vector<std::unique_ptr<Window>> windows;  // the loaded ones, in the order of loading
  std::vector<HWND> delivering;                  // the windows whose handlers run, innermost last
  bool ended = false;
};

// A page other than the current one is made, with its controls, when it is first shown or a
// call needs one of its controls, so a window starts with only what it shows. Until then a control
// is what the program set of it: its caption, whether it is enabled or visible, whether it is
// marked the window's default; it is made with these.
struct Control {
  const ControlLayout* layout;
  int id;
  std::wstring caption;
  bool enabled;
  bool visible;
  bool markedDefault = false;
  HWND hwnd = nullptr;       // for a frame, its group box; null while its page is not made
  HWND container = nullptr;  // for a frame, the window that holds its controls
  std::vector<HWND> pages;   // for a tab control, one window per page; null while not made
  RECT pageBox{};            // for a tab control, where its pages stand in its parent

  Control(const ControlLayout& layout, int id);

  ControlKind Kind() const { return layout->kind; }
  std::string_view Name() const { return layout->name; }
};

struct Window {
  Session* session = nullptr;
  Form* form = nullptr;
  HWND hwnd = nullptr;
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
  std::vector<Control> controls;  // in layout order
  HACCEL pageKeys = nullptr;
  std::vector<std::pair<std::size_t, int>> pageKeyTargets;  // tab control and page per key
  std::map<std::tuple<std::string_view, float, int>, HFONT> fonts;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  HWND lastFocus = nullptr;              // where the focus returns when the window is active
  std::vector<HWND> disabledWhileModal;  // the windows this one, shown modal, disabled

  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  const WindowLayout& Layout() const { return form->Layout(); }
  Control* ByHandle(HWND h);
  Control* ById(int id);
  Control& Named(std::string_view name);
};

// The window a form's window or any window inside it belongs to; null once it is destroyed.
Window* WindowOf(HWND hwnd);

}  // namespace promptcraft::platform::win32
