#include "platform/win32/win32_window_procs.h"

#include <windowsx.h>

#include <commctrl.h>

#include <string_view>

#include "platform/win32/pictures.h"
#include "platform/win32/win32_build.h"

namespace promptcraft::platform::win32 {
namespace {

// ---- Focus: where the dialog manager would keep it.

HWND FirstStop(Window& w) {
  for (Control& c : w.controls) {
    if (c.Kind() == ControlKind::kTabControl && Usable(c.hwnd)) return c.hwnd;
  }
  return GetNextDlgTabItem(w.hwnd, nullptr, FALSE);
}

void RestoreFocus(Window& w) {
  HWND target = w.lastFocus;
  if (target == nullptr || !IsChild(w.hwnd, target) || !Usable(target)) target = FirstStop(w);
  if (target != nullptr) ::SetFocus(target);
}

// The handler may unload the window: nothing of it is touched after this.
void Deliver(Window& w, std::string_view control) {
  Session& session = *w.session;
  if (session.ended) return;
  session.delivering.push_back(w.hwnd);
  w.form->Click(control);
  session.delivering.pop_back();
}

void OnPageKey(Window& w, std::size_t key) {
  auto [index, page] = w.pageKeyTargets[key];
  Control& tabs = w.controls[index];
  if (!Usable(tabs.hwnd)) return;
  SendMessageW(tabs.hwnd, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  ShowPage(w, tabs);
  ::SetFocus(tabs.hwnd);
}

// ---- Messages of a form, one handler each.

// A menu item, a page key, or a click on a control; text boxes and labels have no clicks.
void OnCommand(HWND hwnd, int id, HWND control, UINT code) {
  Window& w = *WindowOf(hwnd);
  if (control == nullptr && code == 0) {
    const auto index = static_cast<std::size_t>(id - kFirstMenuId);
    if (id >= kFirstMenuId && index < w.Layout().menus.size()) {
      Deliver(w, w.Layout().menus[index].name);
    }
    return;
  }
  if (control == nullptr && code == 1) {
    const auto index = static_cast<std::size_t>(id - kFirstPageKeyId);
    if (id >= kFirstPageKeyId && index < w.pageKeyTargets.size()) OnPageKey(w, index);
    return;
  }
  Control* c = w.ById(id);
  if (c == nullptr || control != c->hwnd) return;
  // BN_CLICKED and STN_CLICKED are both 0.
  if (code != BN_CLICKED || c->Kind() == ControlKind::kTextBox || c->Kind() == ControlKind::kLabel)
    return;
  Deliver(w, c->Name());
}

LRESULT OnNotify(HWND hwnd, int, NMHDR* header) {
  Window& w = *WindowOf(hwnd);
  if (header->code != TCN_SELCHANGE) return 0;
  if (Control* tabs = w.ByHandle(header->hwndFrom)) ShowPage(w, *tabs);
  return 0;
}

HBRUSH OnCtlColor(HWND hwnd, HDC dc, HWND control, int) {
  Control* c = WindowOf(hwnd)->ByHandle(control);
  if (c != nullptr && c->layout->settings.foreColour) {
    Bgr colour = *c->layout->settings.foreColour;
    SetTextColor(dc, RGB(Red(colour), Green(colour), Blue(colour)));
  }
  SetBkMode(dc, TRANSPARENT);
  return GetSysColorBrush(COLOR_BTNFACE);
}

void OnDrawItem(HWND hwnd, const DRAWITEMSTRUCT* item) {
  Window& w = *WindowOf(hwnd);
  Control* c = w.ByHandle(item->hwndItem);
  if (c == nullptr || c->Kind() != ControlKind::kPicture) return;
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  if (c->layout->settings.picture != nullptr) {
    DrawPicture(w, item->hDC, c->layout->settings.picture());
  }
}

void OnActivate(HWND hwnd, UINT state, HWND, BOOL) {
  Window& w = *WindowOf(hwnd);
  if (state == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(w.hwnd, focus)) w.lastFocus = focus;
    return;
  }
  RestoreFocus(w);
}

void OnSetFocus(HWND hwnd, HWND) { RestoreFocus(*WindowOf(hwnd)); }

// A multi-line text box passes Tab on to its parent's dialog manager, as a dialog would. (The
// message's cracker would read its arguments otherwise than the dialog manager sends them.)
void OnNextDlgCtl(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                  : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
  if (next == nullptr) return;
  if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessageW(next, EM_SETSEL, 0, -1);
  }
  ::SetFocus(next);
}

// A window that a modal one has disabled refuses, whoever asks: its handler is still running.
void OnClose(HWND hwnd) {
  if (!IsWindowEnabled(hwnd)) return;
  Window& w = *WindowOf(hwnd);
  w.session->platform->Unload(*w.form);
}

void OnDpiChanged(HWND hwnd, UINT dpi, const RECT& suggested) {
  Window& w = *WindowOf(hwnd);
  w.dpi = dpi;
  auto oldFonts = std::move(w.fonts);
  w.fonts.clear();
  SetWindowPos(w.hwnd, nullptr, suggested.left, suggested.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SizeWindow(w);
  LayOut(w);
  for (auto& [key, font] : oldFonts) DeleteObject(font);
  InvalidateRect(w.hwnd, nullptr, TRUE);
}

// The window is gone: the platform forgets it.
void OnNCDestroy(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  std::erase_if(w->session->windows, [&](const auto& p) { return p.get() == w; });
}

}  // namespace

void RepairFocus(Window& w) {
  if (!IsWindowVisible(w.hwnd)) return;
  const bool active = GetActiveWindow() == w.hwnd;
  HWND focus = active ? GetFocus() : w.lastFocus;
  if (focus != nullptr && IsChild(w.hwnd, focus) && Usable(focus)) return;
  HWND next = FirstStop(w);
  if (active && next != nullptr) ::SetFocus(next);
  if (!active) w.lastFocus = next;
}

void ShowPage(Window& w, Control& tabs) {
  const auto current = static_cast<std::size_t>(SendMessageW(tabs.hwnd, TCM_GETCURSEL, 0, 0));
  MakePage(w, tabs, current);
  for (std::size_t page = 0; page < tabs.pages.size(); ++page) {
    HWND p = tabs.pages[page];
    if (p == nullptr) continue;
    EnableWindow(p, page == current);
    ShowWindow(p, page == current ? SW_SHOWNA : SW_HIDE);
  }
  // A screen reader hears the new current page as the tab list's selection.
  NotifyWinEvent(EVENT_OBJECT_SELECTION, tabs.hwnd, OBJID_CLIENT, static_cast<LONG>(current) + 1);
  RepairFocus(w);
}

// The window's Window comes with WM_NCCREATE; messages before it and after WM_NCDESTROY go to
// the default procedure. The icons are given then too, before the desktop has a frame for the
// window: given later, each would make the desktop draw the frame's icons anew.
LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* w = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    w->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    SetWindowIcons(*w);
  }
  if (GetWindowLongPtrW(hwnd, GWLP_USERDATA) == 0) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  switch (message) {
    HANDLE_MSG(hwnd, WM_COMMAND, OnCommand);
    HANDLE_MSG(hwnd, WM_NOTIFY, OnNotify);
    HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, OnCtlColor);
    HANDLE_MSG(hwnd, WM_CTLCOLORBTN, OnCtlColor);
    HANDLE_MSG(hwnd, WM_ACTIVATE, OnActivate);
    HANDLE_MSG(hwnd, WM_SETFOCUS, OnSetFocus);
    HANDLE_MSG(hwnd, WM_CLOSE, OnClose);
    case WM_DRAWITEM:
      OnDrawItem(hwnd, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NEXTDLGCTL:
      OnNextDlgCtl(hwnd, wParam, lParam);
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(hwnd, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_NCDESTROY:
      OnNCDestroy(hwnd);
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Pages and frames pass what their controls tell on to the window, and are never closed on
// their own (a multi-line text box asks its parent to close on Escape).
LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_DRAWITEM:
    case WM_NEXTDLGCTL:
      return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wParam, lParam);
    case WM_CLOSE:
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace promptcraft::platform::win32
