// Keys, text and close requests as they reach the composer window from outside the scenarios:
// the keys Windows gives Alt, characters beyond the basic plane at a text box's limit, pasted
// line breaks, and a close request while a modal window is up.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "composition/composer_state.h"
#include "platform/layout.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_test_access.h"
#include "shell/startup.h"

namespace promptcraft::platform::win32 {
namespace {

constexpr wchar_t kRunnerClass[] = L"PromptcraftInputTestRunner";
constexpr UINT_PTR kStepTimer = 1;
constexpr UINT kRunBlocking = WM_APP + 1;

LPARAM KeyData(UINT vk, bool up) {
  LPARAM data = 1 | static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16 | 1 << 29;
  if (up) data |= static_cast<LPARAM>(3) << 30;
  return data;
}

// The composer window, running in the platform's own message loop; the steps run one per
// timer tick inside whichever loop waits, and the program ends after the last.
class ComposerRunning : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW runnerClass{};
    runnerClass.lpfnWndProc = RunnerProc;
    runnerClass.hInstance = GetModuleHandleW(nullptr);
    runnerClass.lpszClassName = kRunnerClass;
    RegisterClassW(&runnerClass);
    runner_ = CreateWindowW(kRunnerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            runnerClass.hInstance, nullptr);
    SetWindowLongPtrW(runner_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    app_.Main();
  }
  void TearDown() override {
    platform_.End();
    DestroyWindow(runner_);
    UnregisterClassW(kRunnerClass, GetModuleHandleW(nullptr));
  }

  void Run(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    SetTimer(runner_, kStepTimer, USER_TIMER_MINIMUM, nullptr);
    platform_.Run();
    KillTimer(runner_, kStepTimer);
  }

  // Runs `call`, which may wait in a loop of its own, outside the step that asks for it.
  void Blocking(std::function<void()> call) {
    blocking_ = std::move(call);
    PostMessageW(runner_, kRunBlocking, 0, 0);
  }

  HWND Composer() { return FindFormWindow(app_.frmMain.Layout()); }
  HWND Control(std::string_view name) { return FindControlWindow(app_.frmMain.Layout(), name); }
  int Page() { return static_cast<int>(SendMessageW(Control("tabMsg"), TCM_GETCURSEL, 0, 0)); }

  // Alt held, the key pressed and released, as the keyboard gives it to the focused control:
  // Alt is down in the key state while the key is handled, and up again in a later step.
  static void PressAlt(HWND target, UINT vk) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_MENU] |= 0x80;
    SetKeyboardState(keys);
    PostMessageW(target, WM_SYSKEYDOWN, VK_MENU, KeyData(VK_MENU, false));
    PostMessageW(target, WM_SYSKEYDOWN, vk, KeyData(vk, false));
    PostMessageW(target, WM_SYSKEYUP, vk, KeyData(vk, true));
  }
  static void ReleaseAlt() {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_MENU] &= 0x7F;
    SetKeyboardState(keys);
  }

  Win32Platform platform_{GetModuleHandleW(nullptr)};
  ComposerState state_{};
  Application app_{platform_, state_};

 private:
  static LRESULT CALLBACK RunnerProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ComposerRunning*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (self != nullptr && message == WM_TIMER && wParam == kStepTimer) {
      self->NextStep();
      return 0;
    }
    if (self != nullptr && message == kRunBlocking) {
      auto call = std::move(self->blocking_);
      call();
      return 0;
    }
    return DefWindowProcW(h, message, wParam, lParam);
  }

  void NextStep() {
    if (next_ < steps_.size()) {
      steps_[next_++]();
      return;
    }
    KillTimer(runner_, kStepTimer);
    platform_.End();
  }

  HWND runner_ = nullptr;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  std::function<void()> blocking_;
};

// ---- Alt: the page keys choose pages, and every other key keeps its meaning.

struct AltCase {
  const char* name;
  UINT vk;
  int page;  // the page afterwards; -1: the window has closed
};
void PrintTo(const AltCase& c, std::ostream* out) { *out << c.name; }

class AltKeys : public ComposerRunning, public ::testing::WithParamInterface<AltCase> {};

TEST_P(AltKeys, OnlyTheAccessKeysOfThePagesChoosePages) {
  const AltCase& c = GetParam();
  int page = -1;  // stays so when the window closes, which ends the program's loop
  Run({
      [&] { SetFocus(Control("tabMsg")); },
      [&] { PressAlt(GetFocus(), c.vk); },
      [&] {
        ReleaseAlt();
        page = Page();
      },
  });
  ReleaseAlt();
  const bool closed = page < 0 && Composer() == nullptr;
  if (c.page < 0) {
    EXPECT_TRUE(closed) << "the composer window did not close";
  } else {
    EXPECT_FALSE(closed);
    EXPECT_EQ(page, c.page);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, AltKeys,
                         ::testing::Values(AltCase{"S", 'S', 0}, AltCase{"D", 'D', 2},
                                           AltCase{"M", 'M', 1}, AltCase{"F4", VK_F4, -1},
                                           AltCase{"Subtract", VK_SUBTRACT, 0},
                                           AltCase{"NumPad4", VK_NUMPAD4, 0},
                                           AltCase{"NumPad3", VK_NUMPAD3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A close request while a modal window or the message box is up.

TEST_F(ComposerRunning, CloseRequestWhileAboutIsModalIsRefused) {
  bool aboutUp = false;
  bool composerStayed = false;
  Run({
      [&] { Blocking([&] { platform_.Show(app_.frmAbout, Modality::kModal); }); },
      [&] {
        aboutUp = FindFormWindow(app_.frmAbout.Layout()) != nullptr;
        SendMessageW(Composer(), WM_CLOSE, 0, 0);
        composerStayed = Composer() != nullptr;
        SendMessageW(FindFormWindow(app_.frmAbout.Layout()), WM_CLOSE, 0, 0);
      },
      [&] {},
  });
  EXPECT_TRUE(aboutUp);
  EXPECT_TRUE(composerStayed);
}

TEST_F(ComposerRunning, CloseRequestWhileTheMessageBoxIsUpIsRefused) {
  bool composerStayed = false;
  bool answered = false;
  Run({
      [&] {
        Blocking([&] {
          platform_.ShowMessageBox("Hello", MB_OK, "Title");
          answered = true;
        });
      },
      [&] {
        SendMessageW(Composer(), WM_CLOSE, 0, 0);
        composerStayed = Composer() != nullptr;
        HWND box = FindWindowW(L"#32770", L"Title");
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      },
      [&] {},
  });
  EXPECT_TRUE(composerStayed);
  EXPECT_TRUE(answered);
}

// ---- The program's end: every window leaves the screen together.

// The windows of the forms' class still on the screen each time one of them is destroyed.
std::vector<int> visibleAtEachDestroy;

LRESULT CALLBACK WatchDestroys(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND) {
    wchar_t name[64] = {};
    GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
    if (std::wstring_view(name) == kFormClass) {
      int visible = 0;
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND h, LPARAM count) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(h, name, 64);
            if (std::wstring_view(name) == kFormClass && IsWindowVisible(h))
              ++*reinterpret_cast<int*>(count);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&visible));
      visibleAtEachDestroy.push_back(visible);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ComposerRunning, EndTakesEveryWindowOffTheScreenBeforeDestroyingAny) {
  visibleAtEachDestroy.clear();
  HHOOK hook = nullptr;
  Run({
      [&] { platform_.Show(app_.frmAbout, Modality::kModeless); },
      [&] { platform_.SetPage(app_.frmMain, "tabMsg", 2); },
      [&] {
        hook = SetWindowsHookExW(WH_CBT, WatchDestroys, nullptr, GetCurrentThreadId());
        PostMessageW(Control("cmdEnd"), BM_CLICK, 0, 0);
      },
      [&] {},
  });
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(visibleAtEachDestroy, (std::vector<int>{0, 0}));
}

// ---- Text boxes: characters beyond the basic plane at the limit, pasted line breaks.

void PutOnClipboard(HWND owner, const std::wstring& text) {
  while (!OpenClipboard(owner)) Sleep(10);
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  CopyMemory(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

struct EntryCase {
  const char* name;
  const char* box;
  std::wstring before;  // the box's text, the caret at its end
  UINT message;         // WM_CHAR or WM_IME_CHAR, one per unit; WM_PASTE for the clipboard
  std::wstring entered;
  std::wstring after;
};
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class TextEntry : public ComposerRunning, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TextEntry, KeepsWholeCharactersAndPastedTextAsItCame) {
  const EntryCase& c = GetParam();
  HWND box = Control(c.box);
  SetWindowTextW(box, c.before.c_str());
  SendMessageW(box, EM_SETSEL, c.before.size(), c.before.size());
  if (c.message == WM_PASTE) {
    PutOnClipboard(box, c.entered);
    SendMessageW(box, WM_PASTE, 0, 0);
  } else {
    for (wchar_t unit : c.entered) SendMessageW(box, c.message, unit, 1);
  }
  EXPECT_EQ(WindowText(box), c.after);
}

const std::wstring kEmoji = L"\U0001F600";
const std::wstring k39(39, L'n');
const std::wstring k38(38, L'n');

INSTANTIATE_TEST_SUITE_P(
    Entries, TextEntry,
    ::testing::Values(
        EntryCase{"TypedPairInOnePlace", "txtTitle", k39, WM_CHAR, kEmoji + L"x", k39 + L"x"},
        EntryCase{"TypedPairInTwoPlaces", "txtTitle", k38, WM_CHAR, kEmoji, k38 + kEmoji},
        EntryCase{"InputMethodPairInOnePlace", "txtTitle", k39, WM_IME_CHAR, kEmoji, k39},
        EntryCase{"PastedPairInOnePlace", "txtTitle", k39, WM_PASTE, kEmoji, k39},
        EntryCase{"PastedLineFeed", "txtMsg2", L"a", WM_PASTE, L"b\nc", L"ab\nc"},
        EntryCase{"PastedCarriageReturn", "txtMsg2", L"a", WM_PASTE, L"b\rc", L"ab\rc"},
        EntryCase{"PastedPair", "txtMsg2", L"a", WM_PASTE, L"b\r\nc", L"ab\r\nc"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace promptcraft::platform::win32
