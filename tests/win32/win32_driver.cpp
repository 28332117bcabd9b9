// Plays the scenarios on the real Win32 program: every action is input a user would give,
// posted to the real controls (mouse clicks, keys, characters), and every look reads the real
// windows, menus, message box and clipboard. Steps run one at a time from a timer, so they run
// inside whichever message loop is waiting: the program's, a modal window's, a menu's or the
// message box's. A timer message comes only once nothing else is queued, so each step starts
// once the program has handled what the step before did. Windows and controls are found as the
// toolkit shows them: a form's window by its class and caption, a control by its id.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>

#include "composition/composer_state.h"
#include "msaa.h"
#include "platform/layout.h"
#include "platform/text.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_test_access.h"
#include "scenarios/driver.h"
#include "shell/startup.h"

namespace promptcraft::testing {
namespace {

using platform::ControlKind;
using platform::win32::FindControlWindow;
using platform::win32::FindFormWindow;
using platform::win32::FindMessageBoxWindow;
using platform::win32::kMessageBoxText;
using platform::win32::Narrow;
using platform::win32::Usable;
using platform::win32::Widen;
using platform::win32::Win32Platform;

constexpr wchar_t kDriverClass[] = L"PromptcraftTestDriver";
constexpr UINT_PTR kStepTimer = 1;
constexpr UINT kRestoreKeys = WM_APP + 1;
std::string TextOf(HWND h) { return Narrow(platform::win32::WindowText(h)); }

std::wstring ClassOf(HWND h) {
  std::array<wchar_t, 64> name{};
  GetClassNameW(h, name.data(), static_cast<int>(name.size()));
  return name.data();
}

// A window of this thread with the given class, such as the message box's dialog or a menu.
HWND FindThreadWindow(const wchar_t* windowClass) {
  struct Search {
    const wchar_t* windowClass;
    HWND found;
  } search{windowClass, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        if (ClassOf(h) != s->windowClass || !IsWindowVisible(h)) return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

LPARAM KeyData(UINT vk, bool up, bool alt) {
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  LPARAM data = 1 | static_cast<LPARAM>(scan) << 16;
  if (alt) data |= 1 << 29;
  if (up) data |= static_cast<LPARAM>(3) << 30;
  return data;
}

class Win32Driver final : public Driver {
 public:
  Win32Driver() {
    CoInitialize(nullptr);  // for the screen reader's questions
    WNDCLASSW driverClass{};
    driverClass.lpfnWndProc = DriverProc;
    driverClass.hInstance = GetModuleHandleW(nullptr);
    driverClass.lpszClassName = kDriverClass;
    RegisterClassW(&driverClass);
    window_ = CreateWindowW(kDriverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            driverClass.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }

  ~Win32Driver() override {
    DestroyWindow(window_);
    UnregisterClassW(kDriverClass, GetModuleHandleW(nullptr));
    CoUninitialize();
  }

  bool Run(std::vector<std::function<void()>> steps) override {
    // A fresh desktop: nothing left on the clipboard by an earlier scenario.
    if (OpenClipboardSoon()) {
      EmptyClipboard();
      CloseClipboard();
    }
    steps_ = &steps;
    next_ = 0;
    SetTimer(window_, kStepTimer, USER_TIMER_MINIMUM, nullptr);
    app_.Main();
    platform_.Run();
    KillTimer(window_, kStepTimer);
    keystrokes_.clear();
    // The steps left once the program has ended look at what remains.
    while (next_ < steps.size()) steps[next_++]();
    steps_ = nullptr;
    return !stalled_;
  }

  // ---- The user's actions.

  void Click(std::string_view window, std::string_view control) override {
    if (platform::FindMenu(FormOf(window).Layout(), control) != nullptr) {
      ChooseMenuItem(window, control);
      return;
    }
    ClickAt(ControlWindow(window, control), std::nullopt);
  }

  void ClickTab(std::string_view window, std::string_view tabControl, int page) override {
    HWND tabs = ControlWindow(window, tabControl);
    RECT item;
    if (tabs == nullptr ||
        !SendMessageW(tabs, TCM_GETITEMRECT, page, reinterpret_cast<LPARAM>(&item)))
      return;
    ClickAt(tabs, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  }

  // A click into the box and Ctrl+End, to go on after its text, then one key per character.
  void Type(std::string_view window, std::string_view box, std::string_view text) override {
    HWND target = ControlWindow(window, box);
    if (!ClickAt(target, std::nullopt)) return;
    Later([this, target] { PressWith(VK_CONTROL, target, VK_END); });
    for (wchar_t unit : Widen(text)) {
      if (unit == L'\n') {
        Later([target] { PostKey(target, VK_RETURN, false); });
      } else {
        Later([target, unit] { PostMessageW(target, WM_CHAR, unit, 1); });
      }
    }
  }

  // As from another program: the text goes on the clipboard, then Ctrl+V at the end of the box.
  void Paste(std::string_view window, std::string_view box, std::string_view text) override {
    HWND target = ControlWindow(window, box);
    if (!ClickAt(target, std::nullopt)) return;
    PutOnClipboard(text);
    Later([this, target] { PressWith(VK_CONTROL, target, VK_END); });
    Later([this, target] { PressWith(VK_CONTROL, target, 'V'); });
  }

  void Press(std::string_view key) override {
    HWND target = GetFocus();
    if (target == nullptr) target = GetActiveWindow();
    if (target == nullptr) return;
    if (key == "Tab") return PostKey(target, VK_TAB, false);
    if (key == "Shift+Tab") return PressWith(VK_SHIFT, target, VK_TAB);
    if (key == "Enter") return PostKey(target, VK_RETURN, false);
    if (key == "Escape") return PostKey(target, VK_ESCAPE, false);
    if (key == "Up") return PostKey(target, VK_UP, false);
    if (key == "Down") return PostKey(target, VK_DOWN, false);
    if (key == "Left") return PostKey(target, VK_LEFT, false);
    if (key == "Right") return PostKey(target, VK_RIGHT, false);
    if (key.starts_with("Alt+") && key.size() == 5) return PressAlt(target, Letter(key[4]));
    if (key.size() == 1) return PostKey(target, Letter(key[0]), false);
    ADD_FAILURE() << "no such key: " << key;
  }

  // The close box sends the window SC_CLOSE.
  void CloseBox(std::string_view window) override {
    HWND form = TakingInput(window);
    if (form != nullptr) PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  }

  void Move(std::string_view window, float left, float top) override {
    HWND form = TakingInput(window);
    if (form == nullptr) return;
    const UINT dpi = GetDpiForWindow(form);
    auto pixels = [&](float twips) { return static_cast<int>(std::lround(twips * dpi / 1440)); };
    SetWindowPos(form, nullptr, pixels(left), pixels(top), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }

  void AnswerMessageBox(std::int32_t answer) override {
    HWND box = FindMessageBoxWindow();
    if (box != nullptr) ClickAt(GetDlgItem(box, answer), std::nullopt);
  }

  // ---- What the user sees.

  std::optional<ControlView> Control(std::string_view window, std::string_view name) override {
    HWND h = ControlWindow(window, name);
    if (h == nullptr) return std::nullopt;
    const auto& layout = *platform::FindControl(FormOf(window).Layout(), name);
    ControlView view;
    // Pictures draw no text.
    if (layout.kind == ControlKind::kTextBox) {
      view.text = TextOf(h);
    } else if (layout.kind != ControlKind::kPicture) {
      view.caption = TextOf(h);
    }
    if (layout.kind == ControlKind::kOptionButton || layout.kind == ControlKind::kCheckBox) {
      view.value = SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    }
    if (layout.kind == ControlKind::kTabControl) {
      view.value = static_cast<int>(SendMessageW(h, TCM_GETCURSEL, 0, 0));
    }
    view.enabled = IsWindowEnabled(h) != FALSE;
    view.visible = IsWindowVisible(h) != FALSE;
    // What a screen reader is told of the control.
    const platform::win32::AccessibleRead spoken = platform::win32::ReadAccessible(h);
    view.spoken = Narrow(spoken.name);
    view.markedDefault = (spoken.state & STATE_SYSTEM_DEFAULT) != 0;
    return view;
  }

  std::vector<std::string> OpenWindows() override {
    std::vector<std::string> open;
    for (const platform::Form* form : Forms()) {
      HWND h = FindFormWindow(form->Layout());
      if (h != nullptr && IsWindowVisible(h)) open.emplace_back(form->Name());
    }
    return open;
  }

  std::optional<Geometry> WindowGeometry(std::string_view window) override {
    HWND h = FindFormWindow(FormOf(window).Layout());
    if (h == nullptr) return std::nullopt;
    RECT r;
    GetWindowRect(h, &r);
    const float twipsPerPixel = 1440.0f / static_cast<float>(GetDpiForWindow(h));
    return Geometry{r.left * twipsPerPixel, r.top * twipsPerPixel,
                    (r.right - r.left) * twipsPerPixel, (r.bottom - r.top) * twipsPerPixel};
  }

  float ScreenWidth() override { return platform_.ScreenWidth(); }
  float ScreenHeight() override { return platform_.ScreenHeight(); }

  std::string Focus() override {
    HWND focus = GetFocus();
    if (focus == nullptr) return "";
    for (const platform::Form* form : Forms()) {
      if (GetAncestor(focus, GA_ROOT) != FindFormWindow(form->Layout())) continue;
      auto index = platform::win32::ControlIndexOf(focus, form->Layout());
      if (!index) return "";
      return std::string(form->Name()) + "." + std::string(form->Layout().controls[*index].name);
    }
    return "";
  }

  // The menu whose popup is on the screen, found by its handle among the window's menus.
  std::string OpenMenu() override {
    HWND popup = FindThreadWindow(L"#32768");
    if (popup == nullptr) return "";
    auto shown = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (const platform::Form* form : Forms()) {
      HWND h = FindFormWindow(form->Layout());
      if (h == nullptr) continue;
      int position = 0;
      for (const auto& menu : form->Layout().menus) {
        if (!menu.parent.empty()) continue;
        if (GetSubMenu(GetMenu(h), position++) == shown) return std::string(menu.name);
      }
    }
    return "";
  }

  // The texts of the real dialog, so that what reached the screen is what is checked; the style
  // is the one the program asked MessageBoxW for.
  std::optional<MessageBoxView> OpenMessageBox() override {
    const auto& request = platform::win32::OpenMessageBoxRequest();
    HWND box = FindMessageBoxWindow();
    if (!request || box == nullptr) return std::nullopt;
    return MessageBoxView{TextOf(GetDlgItem(box, kMessageBoxText)), request->style, TextOf(box)};
  }

  std::string ClipboardText() override {
    std::string text;
    if (!OpenClipboardSoon()) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      text = Narrow(static_cast<const wchar_t*>(GlobalLock(data)));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }

  // The program ends with its last window; End destroys them all.
  bool Ended() override {
    return std::ranges::none_of(Forms(), [&](const platform::Form* form) {
      return FindFormWindow(form->Layout()) != nullptr;
    });
  }

 private:
  static LRESULT CALLBACK DriverProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* driver = reinterpret_cast<Win32Driver*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (driver != nullptr && message == WM_TIMER && wParam == kStepTimer) {
      driver->NextStep();
      return 0;
    }
    if (driver != nullptr && message == kRestoreKeys) {
      SetKeyboardState(driver->keys_.data());
      return 0;
    }
    return DefWindowProcW(h, message, wParam, lParam);
  }

  // Once the steps have run out, a program still waiting in a modal window or the message box
  // was waiting for input the steps never gave; either way the program is ended here.
  void NextStep() {
    if (steps_ == nullptr || inStep_) return;
    if (!keystrokes_.empty()) {
      auto keystroke = std::move(keystrokes_.front());
      keystrokes_.pop_front();
      keystroke();
      return;
    }
    if (next_ < steps_->size()) {
      inStep_ = true;
      (*steps_)[next_++]();
      inStep_ = false;
      return;
    }
    KillTimer(window_, kStepTimer);
    stalled_ = FindMessageBoxWindow() != nullptr ||
               std::ranges::any_of(Forms(), [&](const platform::Form* form) {
                 HWND h = FindFormWindow(form->Layout());
                 return h != nullptr && !IsWindowEnabled(h);
               });
    platform_.End();
  }

  std::array<const platform::Form*, 2> Forms() const { return {&app_.frmMain, &app_.frmAbout}; }

  const platform::Form& FormOf(std::string_view window) const {
    return window == app_.frmAbout.Name() ? static_cast<const platform::Form&>(app_.frmAbout)
                                          : app_.frmMain;
  }

  // The named control of a loaded window; null when the window is not loaded.
  HWND ControlWindow(std::string_view window, std::string_view control) const {
    return FindControlWindow(FormOf(window).Layout(), control);
  }

  // A window that is shown and not blocked by a modal one, brought to the front as a user
  // would before working in it.
  HWND TakingInput(std::string_view window) {
    HWND form = FindFormWindow(FormOf(window).Layout());
    if (form == nullptr || !IsWindowVisible(form) || !IsWindowEnabled(form)) return nullptr;
    BringToFront(form);
    return form;
  }

  static void BringToFront(HWND form) {
    if (GetActiveWindow() == form) return;
    SetWindowPos(form, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(form);
  }

  // A click where the pointer would hit the control, by default its middle. What the pointer
  // cannot reach there (hidden, disabled, covered) is not clicked.
  bool ClickAt(HWND target, std::optional<POINT> at) {
    if (!Usable(target)) return false;
    BringToFront(GetAncestor(target, GA_ROOT));
    RECT client;
    GetClientRect(target, &client);
    POINT point = at.value_or(POINT{client.right / 2, client.bottom / 2});
    POINT screen = point;
    ClientToScreen(target, &screen);
    HWND hit = WindowFromPoint(screen);
    if (hit != target && !IsChild(target, hit)) return false;
    const LPARAM where = MAKELPARAM(point.x, point.y);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(target, WM_LBUTTONUP, 0, where);
    return true;
  }

  // From the keyboard: Alt and the menu's access key open it with its first item lit, the
  // arrow keys go down to the item, Enter chooses it; an item without an access key is reached
  // this way too.
  void ChooseMenuItem(std::string_view window, std::string_view item) {
    HWND form = TakingInput(window);
    if (form == nullptr) return;
    const auto& menus = FormOf(window).Layout().menus;
    const platform::MenuLayout& chosen = *platform::FindMenu(FormOf(window).Layout(), item);
    const platform::MenuLayout* parent = platform::FindMenu(FormOf(window).Layout(), chosen.parent);
    HWND target = GetFocus() != nullptr ? GetFocus() : form;
    const UINT key =
        Letter(*platform::AccessKey(parent != nullptr ? parent->caption : chosen.caption));
    PressAlt(target, key);
    if (parent == nullptr) return;
    for (const auto& m : menus) {
      if (m.name == chosen.name) break;
      if (m.parent == chosen.parent) Later([target] { PostKey(target, VK_DOWN, false); });
    }
    Later([target] { PostKey(target, VK_RETURN, false); });
  }

  // Keys of one action go one per tick: the system posts the characters of a key behind what is
  // already queued, so the next key waits until those have been handled.
  void Later(std::function<void()> keystroke) { keystrokes_.push_back(std::move(keystroke)); }

  static UINT Letter(char c) {
    return static_cast<UINT>(std::toupper(static_cast<unsigned char>(c)));
  }

  // A key pressed and released; the system turns it into characters as it would a real one.
  static void PostKey(HWND target, UINT vk, bool alt) {
    PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyData(vk, false, alt));
    PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, vk, KeyData(vk, true, alt));
  }

  // Alt down, the key, Alt up: pressing Alt also leaves a menu bar that Escape left lit. Alt is
  // held in the key state while the key is handled, as accelerators read it there.
  void PressAlt(HWND target, UINT vk) {
    GetKeyboardState(keys_.data());
    std::array<BYTE, 256> held = keys_;
    held[VK_MENU] |= 0x80;
    SetKeyboardState(held.data());
    PostMessageW(target, WM_SYSKEYDOWN, VK_MENU, KeyData(VK_MENU, false, true));
    PostKey(target, vk, true);
    PostMessageW(window_, kRestoreKeys, 0, 0);
    PostMessageW(target, WM_KEYUP, VK_MENU, KeyData(VK_MENU, true, false));
  }

  // Shift or Ctrl held while the key is handled: the key state is what the system reads for
  // them, and it returns to what it was once the key has been handled.
  void PressWith(UINT modifier, HWND target, UINT vk) {
    GetKeyboardState(keys_.data());
    std::array<BYTE, 256> held = keys_;
    held[modifier] |= 0x80;
    SetKeyboardState(held.data());
    PostKey(target, vk, false);
    PostMessageW(window_, kRestoreKeys, 0, 0);
  }

  bool OpenClipboardSoon() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (OpenClipboard(window_)) return true;
      Sleep(10);
    }
    return false;
  }

  void PutOnClipboard(std::string_view text) {
    if (!OpenClipboardSoon()) return;
    EmptyClipboard();
    std::wstring wide = Widen(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
  }

  Win32Platform platform_{GetModuleHandleW(nullptr)};
  ComposerState state_{};
  Application app_{platform_, state_};
  HWND window_ = nullptr;
  std::vector<std::function<void()>>* steps_ = nullptr;
  std::size_t next_ = 0;
  bool inStep_ = false;
  bool stalled_ = false;
  std::array<BYTE, 256> keys_{};
  std::deque<std::function<void()>> keystrokes_;
};

}  // namespace

std::unique_ptr<Driver> MakeDriver() { return std::make_unique<Win32Driver>(); }

}  // namespace promptcraft::testing
