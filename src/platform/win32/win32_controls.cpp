#include "platform/win32/win32_controls.h"

#include <commctrl.h>
#include <imm.h>

#include <cstddef>
#include <string>

#include "platform/text.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_windows.h"

namespace promptcraft::platform::win32 {
namespace {

// A line break is typed as one key but held as carriage return + line feed; control characters
// edit rather than insert; a character beyond the basic plane arrives as two halves, the first
// of which asks room for both.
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

// A character beyond the basic plane that does not fit is refused whole: its second half, which
// follows as a message of its own, goes the way of its first.
enum class Halves : DWORD_PTR { kNone, kFirstRefused };

bool Refused(HWND box, WPARAM character, Halves& halves) {
  if (IS_LOW_SURROGATE(character)) {
    const bool refused = halves == Halves::kFirstRefused;
    halves = Halves::kNone;
    return refused;
  }
  halves = Halves::kNone;
  if (UnitsTyped(box, character) <= RoomIn(box)) return false;
  if (IS_HIGH_SURROGATE(character)) halves = Halves::kFirstRefused;
  return true;
}

// An input method's result that the control itself cut at the limit may end in the first half
// of a character; that half goes.
void DropHalfBeforeCaret(HWND box) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start != end || start == 0) return;
  const std::wstring text = WindowText(box);
  if (start > text.size() || !IS_HIGH_SURROGATE(text[start - 1])) return;
  if (start < text.size() && IS_LOW_SURROGATE(text[start])) return;
  SendMessageW(box, EM_SETSEL, start - 1, start);
  SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
}

// Text boxes count a line break as the two characters they hold and never split one, nor a
// character beyond the basic plane, neither when it is typed into the last free place nor when
// pasted text is cut at the limit. Pasted text goes in as it came, lone line feeds included.
LRESULT CALLBACK TextBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
  switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR: {
      auto halves = static_cast<Halves>(data);
      const bool refused = Refused(box, wParam, halves);
      SetWindowSubclass(box, TextBoxProc, 0, static_cast<DWORD_PTR>(halves));
      if (refused) {
        if (!IS_LOW_SURROGATE(wParam)) MessageBeep(MB_OK);
        return 0;
      }
      break;
    }
    case WM_IME_COMPOSITION:
      if (lParam & GCS_RESULTSTR) {
        const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
        DropHalfBeforeCaret(box);
        return result;
      }
      break;
    case WM_PASTE: {
      std::string text = Narrow(ClipboardText(box));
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
    // Kept as the button changes its style, not restored after it: under Wine each change of
    // style is a round of messages.
    case WM_STYLECHANGING:
      if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
        auto* change = reinterpret_cast<STYLESTRUCT*>(lParam);
        change->styleNew =
            tabStop != 0 ? change->styleNew | WS_TABSTOP : change->styleNew & ~WS_TABSTOP;
      }
      break;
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
