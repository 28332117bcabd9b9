// Long runs on the real controls leave memory, GDI and USER objects where the first rounds left
// them, and the largest texts come through whole.
#include <windows.h>

#include <gtest/gtest.h>
#include <psapi.h>

#include <functional>
#include <string>

#include "composition/code_generator.h"
#include "composition/composer_state.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_test_access.h"
#include "shell/startup.h"

namespace promptcraft::platform::win32 {
namespace {

struct Use {
  SIZE_T privateKiB;
  DWORD gdiObjects;
  DWORD userObjects;
};

Use Now() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  return {counters.PrivateUsage / 1024, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
          GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)};
}

// Handles what the round left queued, as the program's own loop would.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The next modal wait is ended from inside its own loop, as a user closing it would.
std::function<void()> whenWaiting;

void CALLBACK RunWhenWaiting(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  auto run = std::move(whenWaiting);
  run();
}

void OnceWaiting(std::function<void()> run) {
  whenWaiting = std::move(run);
  SetTimer(nullptr, 0, 0, RunWhenWaiting);
}

// OK on the message box the thread shows.
void AnswerTheBox() {
  if (HWND box = FindMessageBoxWindow()) SendMessageW(box, WM_COMMAND, IDOK, 0);
}

constexpr std::size_t kLongBytes = 16 * 1024;

// A text of words, as a message is.
std::string Words(std::size_t size, char letter) {
  std::string text(size, letter);
  for (std::size_t i = 9; i < size; i += 10) text[i] = ' ';
  return text;
}

class LongRun : public ::testing::Test {
 protected:
  void SetUp() override { app.Main(); }
  void TearDown() override { platform.End(); }

  void SetText(const char* box, const std::string& text) {
    SetWindowTextW(FindControlWindow(app.frmMain.Layout(), box), Widen(text).c_str());
  }

  // Memory and objects after `rounds` runs of `round`, against the first tenth of them.
  void ExpectFlat(int rounds, const std::function<void()>& round) {
    for (int i = 0; i < rounds / 10; ++i) round();
    Pump();
    Use early = Now();
    for (int i = rounds / 10; i < rounds; ++i) round();
    Pump();
    Use late = Now();
    EXPECT_LE(late.privateKiB, early.privateKiB + kMarginKiB) << "from " << early.privateKiB;
    EXPECT_LE(late.gdiObjects, early.gdiObjects + kMarginObjects);
    EXPECT_LE(late.userObjects, early.userObjects + kMarginObjects);
  }

  // Heaps keep some of what they were given; a leak of a window or a text a round would pass
  // these many times over in 1000 rounds.
  static constexpr SIZE_T kMarginKiB = 2048;
  static constexpr DWORD kMarginObjects = 10;

  Win32Platform platform{GetModuleHandleW(nullptr)};
  ComposerState state{};
  Application app{platform, state};
};

TEST_F(LongRun, OpeningAndClosingAboutAThousandTimes) {
  ExpectFlat(1000, [&] {
    app.frmMain.mnuHlpAbout_Click();
    app.frmAbout.Command1_Click();
    OnceWaiting([&] { app.frmAbout.Command1_Click(); });
    app.frmMain.Command2_Click();  // modal: returns once the timer has closed it
    Pump();
  });
}

TEST_F(LongRun, CopyAThousandTimesWithLargeTexts) {
  SetText("txtMsg1", Words(64 * 1024, 'a'));
  SetText("txtMsg2", Words(16 * 1024, 'b'));
  ExpectFlat(1000, [&] {
    app.frmMain.cmdCopy_Click();
    Pump();
  });
}

TEST_F(LongRun, ShowAThousandTimesWithLongTexts) {
  SetText("txtMsg1", Words(2 * 1024, 'a'));
  SetText("txtMsg2", Words(1024, 'b'));
  ExpectFlat(1000, [&] {
    OnceWaiting(AnswerTheBox);
    app.frmMain.cmdShow_Click();
    Pump();
  });
}

std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return "";
  auto* copied = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
  std::string text = copied ? Narrow(copied) : "";
  GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
  CloseClipboard();
  return text;
}

// Wine's edit control takes minutes to lay out a mebibyte, so the mebibyte goes from the
// generator to the clipboard directly; the window's own path is run with a long text below.
TEST_F(LongRun, AMebibyteMessageReachesTheClipboardWhole) {
  ComposerInputs inputs;
  inputs.txtMsg1 = Words(1024 * 1024, 'm');
  inputs.optInformation = inputs.optO = inputs.optApplicationModal = true;
  std::string code = MakePlainCode(inputs, state);
  platform.ClearClipboard();
  platform.SetClipboardText(code);
  EXPECT_EQ(ClipboardText(), code);
}

// Wine's message box and edit control lay a text out in time that grows faster than its length:
// a mebibyte takes them minutes, so the window's path is run with the longest text they lay out
// in seconds.
TEST_F(LongRun, ALongMessageIsCopiedAndShownWhole) {
  std::string part = Words(kLongBytes, 'm');
  SetText("txtMsg1", part);
  app.frmMain.cmdCopy_Click();
  EXPECT_EQ(ClipboardText(), "msgbox\"" + part + "\",64,\"\"" + MakeSignature());
  std::string shown;
  OnceWaiting([&] {
    HWND box = FindMessageBoxWindow();
    if (box == nullptr) return;
    shown = Narrow(WindowText(GetDlgItem(box, kMessageBoxText)));
    SendMessageW(box, WM_COMMAND, IDOK, 0);
  });
  app.frmMain.cmdShow_Click();
  EXPECT_EQ(shown, part);
}

}  // namespace
}  // namespace promptcraft::platform::win32
