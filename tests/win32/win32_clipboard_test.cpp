// The clipboard as the Win32 backend uses it: the format the code goes on as, and the case of
// another program holding the clipboard open.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "composition/code_generator.h"
#include "composition/composer_state.h"
#include "here.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_test_access.h"

namespace promptcraft::platform::win32 {
namespace {

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  void TearDown() override { DestroyWindow(owner_); }

  bool Open() {
    for (int attempt = 0; attempt < 200; ++attempt) {
      if (OpenClipboard(owner_)) return true;
      Sleep(10);
    }
    return false;
  }

  // What another program left: a format of its own and ANSI text.
  void PutOthersContent() {
    ASSERT_TRUE(Open());
    EmptyClipboard();
    SetClipboardData(privateFormat_, Global("private", 8));
    SetClipboardData(CF_TEXT, Global("old text", 9));
    CloseClipboard();
  }

  static HGLOBAL Global(const void* data, std::size_t bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    CopyMemory(GlobalLock(memory), data, bytes);
    GlobalUnlock(memory);
    return memory;
  }

  std::optional<std::wstring> Unicode() {
    if (!Open()) return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      text = static_cast<const wchar_t*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }

  std::optional<std::string> Ansi() {
    if (!Open()) return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      text = static_cast<const char*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }

  bool Holds(UINT format) {
    if (!Open()) return false;
    const bool held = IsClipboardFormatAvailable(format) != FALSE;
    CloseClipboard();
    return held;
  }

  HWND owner_ = nullptr;
  UINT privateFormat_ = RegisterClipboardFormatW(L"Promptcraft test: another program's format");
  Win32Platform platform_{GetModuleHandleW(nullptr)};
};

struct CopyCase {
  const char* name;
  std::string text;       // UTF-8, as the core gives it
  std::wstring expected;  // the UTF-16 a reader must get
  bool ansiAsWell;        // every character in the ANSI code page
};
void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class ClipboardCopies : public ClipboardTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(ClipboardCopies, ReplacesEverythingWithTheTextAsUnicode) {
  const CopyCase& c = GetParam();
  PutOthersContent();
  platform_.ClearClipboard();
  platform_.SetClipboardText(c.text);
  EXPECT_EQ(Unicode(), c.expected);
  EXPECT_FALSE(Holds(privateFormat_));
  // Windows makes CF_TEXT from the Unicode text for readers that ask for it.
  if (c.ansiAsWell) {
    EXPECT_EQ(Ansi(), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClipboardCopies,
    ::testing::Values(CopyCase{"LineBreaksAndTabsAsGenerated", "msgbox\"a\r\tb\n\r\",64,\"\"\n'end",
                               L"msgbox\"a\r\tb\n\r\",64,\"\"\n'end", true},
                      CopyCase{"OutsideEveryAnsiCodePage",
                               "Gr\xC3\xBC\xC3\x9F"
                               "e \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80",
                               L"Gr\u00FC\u00DFe \u6F22\u5B57 \U0001F600", false},
                      CopyCase{"Empty", "", L"", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The code the generator makes, with a title outside the ANSI code pages, comes back byte for
// byte once read as Unicode and turned into UTF-8 again.
TEST_F(ClipboardTest, GeneratedCodeComesBackIntact) {
  ComposerInputs inputs;
  inputs.txtTitle =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80";
  inputs.txtMsg1 = "Weiter?";
  inputs.optQuestion = true;
  inputs.optYN = true;
  inputs.optApplicationModal = true;
  ComposerState state;
  state.iDefaultButton = 1;
  state.bHasResult = kTrue;
  state.bYesNo = kTrue;
  const std::string code = MakeSelectCaseCode(inputs, state);
  platform_.ClearClipboard();
  platform_.SetClipboardText(code);
  std::optional<std::wstring> back = Unicode();
  ASSERT_TRUE(back);
  std::string utf8(back->size() * 4, '\0');
  utf8.resize(static_cast<std::size_t>(
      WideCharToMultiByte(CP_UTF8, 0, back->data(), static_cast<int>(back->size()), utf8.data(),
                          static_cast<int>(utf8.size()), nullptr, nullptr)));
  EXPECT_EQ(utf8, code);
}

// Another process holds the clipboard open until told to let go.
class Holder {
 public:
  Holder() {
    const std::wstring id =
        std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(++count_);
    const std::wstring readyName = L"promptcraft-held-" + id;
    const std::wstring releaseName = L"promptcraft-release-" + id;
    ready_ = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
    release_ = CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str());
    std::wstring command =
        L"\"" + HereDirectory() + L"clipboard_holder.exe\" " + readyName + L" " + releaseName;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process_) != FALSE;
    if (started_) held_ = WaitForSingleObject(ready_, 10000) == WAIT_OBJECT_0;
  }
  ~Holder() {
    Release();
    if (started_) {
      WaitForSingleObject(process_.hProcess, 10000);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    CloseHandle(ready_);
    CloseHandle(release_);
  }
  bool Holding() const { return held_; }
  void Release() { SetEvent(release_); }

 private:
  static inline int count_ = 0;
  HANDLE ready_;
  HANDLE release_;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  bool held_ = false;
};

// Answers the first message box that the test's thread shows, as a user would with OK, and
// keeps what it said and when it appeared.
class BoxAnswerer {
 public:
  BoxAnswerer() : thread_(GetCurrentThreadId()), started_(std::chrono::steady_clock::now()) {
    watcher_ = std::thread([this] { Watch(); });
  }
  ~BoxAnswerer() { Finish(); }
  struct Seen {
    std::wstring text;
    std::wstring title;
    std::chrono::milliseconds after;
  };
  // Stops watching; what was seen is read once the watcher has finished with it.
  std::optional<Seen> Finish() {
    stop_ = true;
    if (watcher_.joinable()) watcher_.join();
    return seen_;
  }

 private:
  void Watch() {
    while (!stop_) {
      HWND box = FindMessageBoxWindow(thread_);
      if (box != nullptr && !seen_) {
        wchar_t text[512] = {};
        wchar_t title[128] = {};
        GetDlgItemTextW(box, kMessageBoxText, text, 512);
        GetWindowTextW(box, title, 128);
        seen_ = Seen{text, title,
                     std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - started_)};
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      }
      Sleep(10);
    }
  }

  DWORD thread_;
  std::chrono::steady_clock::time_point started_;
  std::atomic<bool> stop_ = false;
  std::optional<Seen> seen_;  // the watcher's alone until Finish has joined it
  std::thread watcher_;
};

// Held for a moment, well inside the patience: the copy waits and then succeeds, silently. The
// moment is counted from when the copy begins, so a slow start takes nothing from the patience.
TEST_F(ClipboardTest, WaitsForAClipboardHeldForAMoment) {
  Holder holder;
  ASSERT_TRUE(holder.Holding());
  BoxAnswerer answerer;
  HANDLE copying = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool began = false;
  std::chrono::steady_clock::duration heldFor{};
  std::thread letGo([&] {
    began = WaitForSingleObject(copying, 10000) == WAIT_OBJECT_0;
    const auto start = std::chrono::steady_clock::now();
    if (began) std::this_thread::sleep_for(kClipboardPatience / 5);
    holder.Release();
    heldFor = std::chrono::steady_clock::now() - start;
  });
  SetEvent(copying);
  platform_.ClearClipboard();
  platform_.SetClipboardText("copied after the wait");
  letGo.join();
  CloseHandle(copying);
  ASSERT_TRUE(began);
  ASSERT_LT(heldFor, kClipboardPatience) << "the holder let go too late for this test";
  const auto seen = answerer.Finish();
  EXPECT_FALSE(seen) << "a message box said: " << testing::PrintToString(seen->text);
  EXPECT_EQ(Unicode(), L"copied after the wait");
}

// Held throughout: after about a second of retrying, and no more, the user is told the code was
// not copied, and the other program's content is left as it was.
struct HeldCase {
  const char* name;
  bool clearFirst;
};
void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class HeldClipboard : public ClipboardTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldClipboard, RetriesForASecondThenSaysTheCodeWasNotCopied) {
  Holder holder;
  ASSERT_TRUE(holder.Holding());
  {
    BoxAnswerer answerer;
    if (GetParam().clearFirst) platform_.ClearClipboard();
    platform_.SetClipboardText("lost");
    const auto seen = answerer.Finish();
    ASSERT_TRUE(seen) << "no message box told that the code was not copied";
    EXPECT_EQ(seen->text, std::wstring(kNotCopied.begin(), kNotCopied.end()));
    EXPECT_EQ(seen->title, L"Promptcraft");
    EXPECT_GE(seen->after, kClipboardPatience * 9 / 10);
    EXPECT_LE(seen->after, kClipboardPatience * 3 / 2);
  }
  holder.Release();
  EXPECT_EQ(Unicode(), L"held by another program");
}

INSTANTIATE_TEST_SUITE_P(Copies, HeldClipboard,
                         ::testing::Values(HeldCase{"ClearThenSet", true},
                                           HeldCase{"SetAlone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Text the clipboard does not take (here: it was never opened) is freed, and the user is told.
TEST_F(ClipboardTest, TextTheClipboardRefusesIsReported) {
  EXPECT_EQ(PutText(L"refused"), kNotCopiedRefused);
}

}  // namespace
}  // namespace promptcraft::platform::win32
