#include "platform/win32/win32_platform.h"

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/layout.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_build.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_test_access.h"
#include "platform/win32/win32_window_procs.h"
#include "platform/win32/win32_windows.h"

namespace promptcraft::platform::win32 {
namespace {

// What the open message box was asked, for the tests: no window of it shows its style.
thread_local std::optional<MessageBoxRequest> openBox;

}  // namespace

const std::optional<MessageBoxRequest>& OpenMessageBoxRequest() { return openBox; }

Win32Platform::Win32Platform(HINSTANCE instance) : session_(std::make_unique<Session>()) {
  session_->platform = this;
  session_->instance = instance;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW form{};
  form.cbSize = sizeof(form);
  form.lpfnWndProc = FormProc;
  form.hInstance = instance;
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = kFormClass;
  RegisterClassExW(&form);
  WNDCLASSEXW container = form;
  container.lpfnWndProc = ContainerProc;
  container.lpszClassName = kContainerClass;
  RegisterClassExW(&container);
  clipboardOwner_ = CreateWindowExW(0, kContainerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    instance, nullptr);
}

Win32Platform::~Win32Platform() {
  session_->ended = true;
  std::vector<HWND> open;
  for (const auto& w : session_->windows) open.push_back(w->hwnd);
  for (HWND h : open) DestroyWindow(h);
  DestroyWindow(clipboardOwner_);
  UnregisterClassW(kFormClass, session_->instance);
  UnregisterClassW(kContainerClass, session_->instance);
}

Window* Win32Platform::Find(std::string_view form) const {
  for (const auto& w : session_->windows) {
    if (w->form->Name() == form) return w.get();
  }
  return nullptr;
}

Window& Win32Platform::Loaded(const Form& form) const {
  for (const auto& w : session_->windows) {
    if (w->form == &form) return *w;
  }
  NoSuch("window not loaded", form.Name());
}

HWND Win32Platform::ControlOf(const Form& form, std::string_view name) const {
  return Made(Loaded(form), name).hwnd;
}

// ---- Windows.

void Win32Platform::Load(Form& form) {
  if (session_->ended || Find(form.Name()) != nullptr) return;
  const WindowLayout& layout = form.Layout();
  auto owned = std::make_unique<Window>();
  Window& w = *owned;
  w.session = session_.get();
  w.form = &form;
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    w.controls.emplace_back(layout.controls[i], kFirstControlId + static_cast<int>(i));
  }
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (!layout.fixedBorder) style |= WS_THICKFRAME;
  if (layout.minButton) style |= WS_MINIMIZEBOX;
  if (layout.maxButton) style |= WS_MAXIMIZEBOX;
  std::wstring caption = Widen(layout.caption);
  session_->windows.push_back(std::move(owned));
  // Made in its size at the system's DPI; a monitor of another DPI sizes it again.
  HMENU menus = BuildMenus(layout);
  const SIZE size = OuterSize(layout, style, menus != nullptr, SystemDpi());
  CreateWindowExW(0, kFormClass, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                  size.cy, nullptr, menus, session_->instance, &w);
  if (w.hwnd == nullptr) {
    session_->windows.pop_back();
    throw std::runtime_error("cannot create the window " + std::string(form.Name()));
  }
  w.dpi = DpiOf(w.hwnd);
  if (w.dpi != SystemDpi()) SizeWindow(w);
  BuildControls(w);
  if (std::optional<std::size_t> first = FirstTabStop(layout)) {
    w.lastFocus = w.controls[*first].hwnd;
  }
  form.Form_Load();
}

void Win32Platform::Show(Form& form, Modality modality) {
  if (session_->ended) return;
  if (Find(form.Name()) == nullptr) Load(form);
  Window* w = Find(form.Name());
  if (w == nullptr) return;  // its load handler closed it or ended the program
  if (IsWindowVisible(w->hwnd)) {
    SetForegroundWindow(w->hwnd);
    return;
  }
  ShowWindow(w->hwnd, SW_SHOW);
  SetForegroundWindow(w->hwnd);
  if (modality == Modality::kModeless) return;
  for (const auto& other : session_->windows) {
    if (other.get() != w && IsWindowEnabled(other->hwnd)) {
      EnableWindow(other->hwnd, FALSE);
      w->disabledWhileModal.push_back(other->hwnd);
    }
  }
  Pump(&form);
}

void Win32Platform::Unload(Form& form) {
  Window* w = nullptr;
  for (const auto& p : session_->windows) {
    if (p->form == &form) w = p.get();
  }
  if (w == nullptr) return;
  // Enabled again first, so that the window below takes the activation when this one goes.
  for (HWND other : w->disabledWhileModal) {
    if (IsWindow(other)) EnableWindow(other, TRUE);
  }
  DestroyWindow(w->hwnd);
}

// Every window leaves the screen at once, before any is destroyed: destroyed in turn, each would
// hand the activation to the next, and under Wine each takes its own time to go.
void Win32Platform::End() {
  session_->ended = true;
  std::vector<HWND> open;
  for (const auto& w : session_->windows) open.push_back(w->hwnd);
  if (HDWP hiding = BeginDeferWindowPos(static_cast<int>(open.size()))) {
    for (HWND h : open) {
      if (hiding != nullptr) {
        hiding = DeferWindowPos(
            hiding, h, nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
    if (hiding != nullptr) EndDeferWindowPos(hiding);
  }
  for (auto it = open.rbegin(); it != open.rend(); ++it) DestroyWindow(*it);
}

float Win32Platform::Width(const Form& form) const {
  const Window& w = Loaded(form);
  RECT r;
  GetWindowRect(w.hwnd, &r);
  return TwipsOf(r.right - r.left, w.dpi);
}

float Win32Platform::Height(const Form& form) const {
  const Window& w = Loaded(form);
  RECT r;
  GetWindowRect(w.hwnd, &r);
  return TwipsOf(r.bottom - r.top, w.dpi);
}

void Win32Platform::SetLeft(Form& form, float left) {
  const Window& w = Loaded(form);
  RECT r;
  GetWindowRect(w.hwnd, &r);
  SetWindowPos(w.hwnd, nullptr, Pixels(left, w.dpi), r.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Platform::SetTop(Form& form, float top) {
  const Window& w = Loaded(form);
  RECT r;
  GetWindowRect(w.hwnd, &r);
  SetWindowPos(w.hwnd, nullptr, r.left, Pixels(top, w.dpi), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

float Win32Platform::ScreenWidth() const {
  return TwipsOf(GetSystemMetrics(SM_CXSCREEN), SystemDpi());
}

float Win32Platform::ScreenHeight() const {
  return TwipsOf(GetSystemMetrics(SM_CYSCREEN), SystemDpi());
}

// ---- Controls.

// What these set is kept with the control, which is made with it when its page is not made yet.

void Win32Platform::SetCaption(Form& form, std::string_view button, std::string_view caption) {
  Control& c = Loaded(form).Named(button);
  c.caption = Widen(caption);
  if (c.hwnd != nullptr) SetWindowTextW(c.hwnd, c.caption.c_str());
}

void Win32Platform::SetEnabled(Form& form, std::string_view button, bool enabled) {
  Window& w = Loaded(form);
  Control& c = w.Named(button);
  c.enabled = enabled;
  if (c.hwnd == nullptr) return;
  EnableWindow(c.hwnd, enabled);
  RepairFocus(w);
}

void Win32Platform::MarkDefault(Form& form, std::string_view button, bool isDefault) {
  Control& c = Loaded(form).Named(button);
  c.markedDefault = isDefault;
  if (c.hwnd != nullptr) MarkAccessibleDefault(c.hwnd, isDefault);
}

void Win32Platform::SetVisible(Form& form, std::string_view picture, bool visible) {
  Window& w = Loaded(form);
  Control& c = w.Named(picture);
  c.visible = visible;
  if (c.hwnd == nullptr) return;
  ShowWindow(c.hwnd, visible ? SW_SHOWNA : SW_HIDE);
  RepairFocus(w);
}

bool Win32Platform::IsSelected(const Form& form, std::string_view option) const {
  return SendMessageW(ControlOf(form, option), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Only the options of the chosen one's group are touched.
void Win32Platform::Select(Form& form, std::string_view option) {
  Window& w = Loaded(form);
  Made(w, option);
  const std::size_t chosen = ControlIndex(form.Layout(), option);
  for (std::size_t i : OptionGroup(form.Layout(), chosen)) {
    SendMessageW(w.controls[i].hwnd, BM_SETCHECK, i == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

std::int16_t Win32Platform::CheckValue(const Form& form, std::string_view checkBox) const {
  const auto state = SendMessageW(ControlOf(form, checkBox), BM_GETCHECK, 0, 0);
  return static_cast<std::int16_t>(state == BST_CHECKED ? 1 : 0);
}

std::string Win32Platform::Text(const Form& form, std::string_view textBox) const {
  return Narrow(WindowText(ControlOf(form, textBox)));
}

void Win32Platform::SetPage(Form& form, std::string_view tabControl, std::int16_t page) {
  Window& w = Loaded(form);
  Control& tabs = Made(w, tabControl);
  SendMessageW(tabs.hwnd, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  ShowPage(w, tabs);
}

void Win32Platform::SetFocus(Form& form, std::string_view control) {
  Window& w = Loaded(form);
  HWND target = Made(w, control).hwnd;
  if (GetActiveWindow() == w.hwnd) {
    ::SetFocus(target);
  } else {
    w.lastFocus = target;
  }
}

// ---- The message box and the clipboard.

namespace {

// What a screen reader calls the message box's icon, as the style value names it.
std::wstring IconName(std::int32_t style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
      return L"Critical";
    case MB_ICONQUESTION:
      return L"Question";
    case MB_ICONEXCLAMATION:
      return L"Exclamation";
    case MB_ICONASTERISK:
      return L"Information";
  }
  return L"";
}

}  // namespace

std::int32_t Win32Platform::ShowMessageBox(std::string_view prompt, std::int32_t style,
                                           std::string_view title) {
  if (session_->ended) return 0;
  // Owned by the window whose handler asks, which then takes no input until it is answered.
  HWND owner = session_->delivering.empty() ? GetActiveWindow() : session_->delivering.back();
  if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
  openBox = MessageBoxRequest{std::string(prompt), style, std::string(title)};
  AccessibleMessageBox exposed(IconName(style));
  const int answer =
      MessageBoxW(owner, Widen(prompt).c_str(), Widen(title).c_str(), static_cast<UINT>(style));
  openBox.reset();
  return answer;
}

void Win32Platform::ClearClipboard() {
  clipboardRefused_ = !OpenClipboardWithin(clipboardOwner_, kClipboardPatience);
  if (clipboardRefused_) return;
  EmptyClipboard();
  CloseClipboard();
}

// A clear that found the clipboard held has already waited, so the text that follows it tries
// only once more. When the clipboard cannot be had, or does not take the text, the user is told,
// rather than left believing it was copied.
void Win32Platform::SetClipboardText(std::string_view text) {
  const auto patience = clipboardRefused_ ? std::chrono::milliseconds(0) : kClipboardPatience;
  clipboardRefused_ = false;
  if (!OpenClipboardWithin(clipboardOwner_, patience)) {
    ShowMessageBox(kNotCopied, MB_OK | MB_ICONEXCLAMATION, kNotCopiedTitle);
    return;
  }
  EmptyClipboard();
  const std::optional<std::string_view> failure = PutText(Widen(text));
  CloseClipboard();
  if (failure) ShowMessageBox(*failure, MB_OK | MB_ICONEXCLAMATION, kNotCopiedTitle);
}

// ---- The event loop.

int Win32Platform::Run() {
  Pump(nullptr);
  return 0;
}

// Delivers messages until `until` is unloaded (a modal window), the program ends, or its last
// window has gone. Everything changes inside a message, so the test after each one suffices.
void Win32Platform::Pump(const Form* until) {
  auto waiting = [&] {
    if (until == nullptr) return true;
    return std::ranges::any_of(session_->windows, [&](const auto& w) { return w->form == until; });
  };
  while (!session_->ended && !session_->windows.empty() && waiting()) {
    MSG msg;
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
      End();
      break;
    }
    if (!PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

// The page keys, then the dialog manager of the window the message is for.
bool Win32Platform::PreTranslate(MSG& msg) {
  if (msg.hwnd == nullptr) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  auto it = std::ranges::find_if(session_->windows, [&](const auto& w) { return w->hwnd == root; });
  if (it == session_->windows.end()) return false;
  Window& w = **it;
  if (w.pageKeys != nullptr && TranslateAcceleratorW(root, w.pageKeys, &msg)) return true;
  return IsDialogMessageW(root, &msg) != FALSE;
}

}  // namespace promptcraft::platform::win32
