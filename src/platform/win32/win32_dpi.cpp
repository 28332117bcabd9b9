/*
 * Looks up the per-window DPI calls in user32.dll at run time and falls back to older ones where
 * they are missing. DpiOf falls back to SystemDpi, and that to the screen's device context.
 * AdjustForDpi falls back to AdjustWindowRectEx, which takes no DPI, so `dpi` then has no effect.
 */
#include "platform/win32/win32_dpi.h"

namespace promptcraft::platform::win32 {
namespace {

struct User32 {
  UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
  UINT(WINAPI* dpiForSystem)() = nullptr;
  BOOL(WINAPI* adjustForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;

  static const User32& Get() {
    static const User32 found = [] {
      User32 u;
      HMODULE dll = GetModuleHandleW(L"user32.dll");
      Find(dll, "GetDpiForWindow", u.dpiForWindow);
      Find(dll, "GetDpiForSystem", u.dpiForSystem);
      Find(dll, "AdjustWindowRectExForDpi", u.adjustForDpi);
      return u;
    }();
    return found;
  }

  template <typename Function>
  static void Find(HMODULE dll, const char* name, Function*& out) {
    // GetProcAddress gives null for a name the DLL lacks, and callers test for that before each
    // call.
    out = reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
  }
};

UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT DpiOf(HWND window) {
  if (auto dpiForWindow = User32::Get().dpiForWindow) {
    // Zero means the handle was not valid; the system's DPI then stands in.
    if (const UINT dpi = dpiForWindow(window)) return dpi;
  }
  return SystemDpi();
}

UINT SystemDpi() {
  if (auto dpiForSystem = User32::Get().dpiForSystem) return dpiForSystem();
  static const UINT dpi = ScreenDpi();
  return dpi;
}

void AdjustForDpi(RECT& client, DWORD style, bool menu, UINT dpi) {
  if (auto adjustForDpi = User32::Get().adjustForDpi) {
    adjustForDpi(&client, style, menu, 0, dpi);
  } else {
    AdjustWindowRectEx(&client, style, menu, 0);
  }
}

}  // namespace promptcraft::platform::win32
