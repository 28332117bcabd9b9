#include "platform/win32/win32_controls.h"

#include <commctrl.h>

#include <cstddef>
#include <string>

#include "platform/text.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_clipboard.h"

namespace promptcraft::platform::win32 {
namespace {

// A line break is typed as one key but held as carriage return + line feed; control characters
// edit rather than insert; a character beyond the basic plane arrives as two halves.
std::size_t UnitsTyped(HWND box, WPARAM character) {
  const bool multiLine = (GetWindowLongW(box, GWL_STYLE) & ES_MULTILINE) != 0;
  if (character == L'\r' || character == L'\n') return multiLine ? 2 : 0;
  if (character < 32 || IS_LOW_SURROGATE(character)) return 0;
  return IS_HIGH_SURROGATE(character) ? 2 : 1;
}

std::size_t RoomIn(HWND box) {
  const auto limit = static_cast<std::size_t>(SendMessageW(box, EM_GETLIMITTEXT, 0, 0));
  const auto used = static_cast<std::size_t>(GetWindowTextLengthW(box));
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::size_t kept = used - (end - start);
  return kept >= limit ? 0 : limit - kept;
}

// Text boxes count a line break as the two characters they hold and never split one, neither
// when it is typed into the last free place nor when pasted text is cut at the limit; pasted
// line breaks of any kind become carriage return + line feed.
LRESULT CALLBACK TextBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) {
  switch (message) {
    case WM_CHAR:
      if (UnitsTyped(box, wParam) > RoomIn(box)) {
        MessageBeep(MB_OK);
        return 0;
      }
      break;
    case WM_PASTE: {
      std::string text = WithCrLfBreaks(Narrow(ClipboardText(box)));
      std::wstring fitting = Widen(FittingStart(text, RoomIn(box)));
      SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(fitting.c_str()));
      return 0;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(box, TextBoxProc, 0);
      break;
  }
  return DefSubclassProc(box, message, wParam, lParam);
}

// Windows makes the checked option of a group a tab stop and a focused push button the
// window's default, which Enter would press; here the layout alone decides the tab stops, and no
// button is a default.
LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR tabStop) {
  switch (message) {
    case BM_SETCHECK: {
      const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
      const LONG style = GetWindowLongW(button, GWL_STYLE);
      SetWindowLongW(button, GWL_STYLE, tabStop != 0 ? style | WS_TABSTOP : style & ~WS_TABSTOP);
      return result;
    }
    case BM_SETSTYLE:
      if ((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        wParam = (wParam & ~BS_TYPEMASK) | BS_PUSHBUTTON;
      break;
    case WM_GETDLGCODE: {
      LRESULT code = DefSubclassProc(button, message, wParam, lParam);
      if (code & DLGC_DEFPUSHBUTTON) code = (code & ~DLGC_DEFPUSHBUTTON) | DLGC_UNDEFPUSHBUTTON;
      return code;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(button, ButtonProc, 0);
      break;
  }
  return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace

void SubclassTextBox(HWND box) { SetWindowSubclass(box, TextBoxProc, 0, 0); }

void SubclassButton(HWND button, bool tabStop) {
  SetWindowSubclass(button, ButtonProc, 0, tabStop ? 1 : 0);
}

}  // namespace promptcraft::platform::win32
