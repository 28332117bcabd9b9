// What the Win32 backend and the program's resources give beyond the scenarios: the clipboard's
// format and its held-open case, the version block, the icon, the manifest's effect and the
// names screen readers get.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "composition/code_generator.h"
#include "composition/composer_state.h"
#include "platform/layout.h"
#include "platform/pictures/icons.h"
#include "platform/pictures/pixel_art.h"
#include "platform/win32/win32_platform.h"
#include "shell/startup.h"

namespace promptcraft::platform::win32 {
namespace {

using namespace std::chrono_literals;

std::wstring HereDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// The program, found from this test program's folder in the build tree.
std::wstring ProgramPath() {
  std::string relative = PROMPTCRAFT_PROGRAM_FROM_TESTS;
  return HereDirectory() + std::wstring(relative.begin(), relative.end());
}

// ---- The clipboard.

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
  ~BoxAnswerer() {
    stop_ = true;
    watcher_.join();
  }
  struct Seen {
    std::wstring text;
    std::wstring title;
    std::chrono::milliseconds after;
  };
  std::optional<Seen> seen;

 private:
  void Watch() {
    while (!stop_) {
      HWND box = nullptr;
      EnumThreadWindows(
          thread_,
          [](HWND h, LPARAM found) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(h, name, 16);
            if (std::wstring(name) != L"#32770" || !IsWindowVisible(h)) return TRUE;
            *reinterpret_cast<HWND*>(found) = h;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&box));
      if (box != nullptr && !seen) {
        wchar_t text[512] = {};
        wchar_t title[128] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 512);
        GetWindowTextW(box, title, 128);
        seen = Seen{text, title,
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
  std::thread watcher_;
};

// Held for a moment, shorter than the patience: the copy waits and then succeeds, silently.
TEST_F(ClipboardTest, WaitsForAClipboardHeldForAMoment) {
  Holder holder;
  ASSERT_TRUE(holder.Holding());
  BoxAnswerer answerer;
  std::thread letGo([&] {
    Sleep(300);
    holder.Release();
  });
  platform_.ClearClipboard();
  platform_.SetClipboardText("copied after the wait");
  letGo.join();
  EXPECT_FALSE(answerer.seen) << "a message box said: "
                              << testing::PrintToString(answerer.seen->text);
  EXPECT_EQ(Unicode(), L"copied after the wait");
}

// Held throughout: after about a second of retrying the user is told the code was not copied,
// and the other program's content is left as it was. (Under Wine one attempt may itself wait
// while the other program holds the clipboard, so only the least wait is checked.)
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
    ASSERT_TRUE(answerer.seen) << "no message box told that the code was not copied";
    EXPECT_EQ(answerer.seen->text,
              std::wstring(Win32Platform::kNotCopied.begin(), Win32Platform::kNotCopied.end()));
    EXPECT_EQ(answerer.seen->title, L"Promptcraft");
    EXPECT_GE(answerer.seen->after, Win32Platform::kClipboardPatience * 9 / 10);
  }
  holder.Release();
  EXPECT_EQ(Unicode(), L"held by another program");
}

INSTANTIATE_TEST_SUITE_P(Copies, HeldClipboard,
                         ::testing::Values(HeldCase{"ClearThenSet", true},
                                           HeldCase{"SetAlone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The program's resources.

std::wstring VersionString(const std::vector<BYTE>& block, const wchar_t* name) {
  struct Translation {
    WORD language;
    WORD codePage;
  }* translation = nullptr;
  UINT size = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &size) ||
      size < sizeof(Translation))
    return L"(no translation)";
  wchar_t path[128];
  swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
           translation->codePage, name);
  wchar_t* value = nullptr;
  if (!VerQueryValueW(block.data(), path, reinterpret_cast<void**>(&value), &size))
    return L"(none)";
  return value;
}

TEST(Resources, VersionBlockNamesProductMakerAndVersion) {
  const std::wstring program = ProgramPath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "no version block in the program";
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  for (auto [ms, ls] : {std::pair{fixed->dwFileVersionMS, fixed->dwFileVersionLS},
                        std::pair{fixed->dwProductVersionMS, fixed->dwProductVersionLS}}) {
    EXPECT_EQ(HIWORD(ms), 2);
    EXPECT_EQ(LOWORD(ms), 1);
    EXPECT_EQ(HIWORD(ls), 0);
    EXPECT_EQ(LOWORD(ls), 4);
  }
  EXPECT_EQ(VersionString(block, L"FileVersion"), L"2.01.0004");
  EXPECT_EQ(VersionString(block, L"ProductVersion"), L"2.01.0004");
  EXPECT_EQ(VersionString(block, L"Comments"), L"Generate Message Boxes");
  EXPECT_EQ(VersionString(block, L"ProductName"), L"Promptcraft");
  EXPECT_EQ(VersionString(block, L"CompanyName"), L"Wrenfield");
}

class ProgramResources : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(ProgramPath().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }

  std::string_view Resource(const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return {};
    return {static_cast<const char*>(LockResource(LoadResource(module_, found))),
            SizeofResource(module_, found)};
  }

  HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
struct IconDirectoryEntry {
  BYTE width;
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
struct IconDirectory {
  WORD reserved;
  WORD type;
  WORD count;
  IconDirectoryEntry entries[1];
};
#pragma pack(pop)

// The icon Explorer shows is the first icon group; its images must be the light bulb's pixel
// art, 16 colours, with the transparent pixels in the mask.
TEST_F(ProgramResources, FirstIconIsTheLightBulbInBothSizes) {
  LPWSTR first = nullptr;
  EnumResourceNamesW(
      module_, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) -> BOOL {
        *reinterpret_cast<LPWSTR*>(out) = name;
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&first));
  ASSERT_NE(first, nullptr) << "the program has no icon";
  std::string_view group = Resource(first, RT_GROUP_ICON);
  ASSERT_GE(group.size(), sizeof(IconDirectory));
  const auto* directory = reinterpret_cast<const IconDirectory*>(group.data());
  ASSERT_EQ(directory->count, 2);
  const auto& art = pictures::LightBulb();
  const pictures::PixelArt* expected[] = {&art.large, &art.small};
  for (int i = 0; i < 2; ++i) {
    const IconDirectoryEntry& entry = directory->entries[i];
    const pictures::Image image = pictures::Decode(*expected[i]);
    SCOPED_TRACE(image.width);
    EXPECT_EQ(entry.width, image.width);
    EXPECT_EQ(entry.height, image.height);
    EXPECT_EQ(entry.colours, 16);
    EXPECT_EQ(entry.bitCount, 4);
    std::string_view bits = Resource(MAKEINTRESOURCEW(entry.id), RT_ICON);
    ASSERT_FALSE(bits.empty());
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bits.data());
    ASSERT_EQ(header->biBitCount, 4);
    const auto* palette = reinterpret_cast<const RGBQUAD*>(bits.data() + header->biSize);
    const auto* colours = reinterpret_cast<const BYTE*>(palette + 16);
    const int colourRow = (image.width * 4 + 31) / 32 * 4;
    const int maskRow = (image.width + 31) / 32 * 4;
    const BYTE* mask = colours + colourRow * image.height;
    int wrong = 0;
    for (int y = 0; y < image.height; ++y) {
      const int row = image.height - 1 - y;  // stored bottom-up
      for (int x = 0; x < image.width; ++x) {
        const pictures::Rgba want = image.At(x, y);
        const bool transparent = (mask[row * maskRow + x / 8] & (0x80 >> (x % 8))) != 0;
        const BYTE pair = colours[row * colourRow + x / 2];
        const RGBQUAD got = palette[x % 2 == 0 ? pair >> 4 : pair & 0x0F];
        if (transparent != (want.a == 0)) ++wrong;
        if (!transparent &&
            (got.rgbRed != want.r || got.rgbGreen != want.g || got.rgbBlue != want.b))
          ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels that differ from the light bulb's pixel art";
  }
}

TEST_F(ProgramResources, ManifestAsksForCommonControlsSixAndPerMonitorDpi) {
  const std::string manifest(Resource(MAKEINTRESOURCEW(1), RT_MANIFEST));
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find(">PerMonitorV2<"), std::string::npos) << manifest;
}

// The test programs carry the program's manifest, so they run as the program does: with the
// common controls of version 6 in place of the system's older ones, and aware of each monitor's
// DPI.
TEST(Manifest, RedirectsToCommonControlsSixAndMakesTheProcessPerMonitorAware) {
  ACTCTX_SECTION_KEYED_DATA redirection{};
  redirection.cbSize = sizeof(redirection);
  EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                       L"comctl32.dll", &redirection));
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

// ---- What screen readers are told about controls whose caption does not tell.

class ComposerWindowOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    app_.Main();
  }
  void TearDown() override {
    platform_.End();
    CoUninitialize();
  }

  Win32Platform platform_{GetModuleHandleW(nullptr)};
  ComposerState state_{};
  Application app_{platform_, state_};
};

std::wstring AccessibleName(HWND control) {
  IAccessible* accessible = nullptr;
  // What a screen reader asks the window for.
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&accessible))))
    return L"(no accessible object)";
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring result = L"(no name)";
  if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
    result = name;
    SysFreeString(name);
  }
  accessible->Release();
  return result;
}

TEST_F(ComposerWindowOpen, CaptionlessOptionsAndPicturesHaveTheirNames) {
  int named = 0;
  for (const ControlLayout& control : app_.frmMain.Layout().controls) {
    const std::string_view name = control.settings.accessibleName;
    if (name.empty()) continue;
    ++named;
    SCOPED_TRACE(std::string(control.name));
    EXPECT_EQ(AccessibleName(platform_.ControlHandle("frmMain", control.name)),
              std::wstring(name.begin(), name.end()));
  }
  EXPECT_GT(named, 0);
}

// The name is not drawn: an option with it looks exactly like one without.
TEST_F(ComposerWindowOpen, NamedOptionsLookLikeOptionsWithoutText) {
  HWND named = platform_.ControlHandle("frmMain", "optYNC");
  RECT box;
  GetWindowRect(named, &box);
  MapWindowPoints(HWND_DESKTOP, GetParent(named), reinterpret_cast<POINT*>(&box), 2);
  const LONG style = GetWindowLongW(named, GWL_STYLE) & ~(BS_ICON | WS_GROUP | WS_TABSTOP);
  HWND plain = CreateWindowW(WC_BUTTONW, L"", static_cast<DWORD>(style), box.left, box.top,
                             box.right - box.left, box.bottom - box.top, GetParent(named), nullptr,
                             nullptr, nullptr);
  SendMessageW(plain, WM_SETFONT, SendMessageW(named, WM_GETFONT, 0, 0), FALSE);
  auto pixels = [&](HWND h) {
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<COLORREF> colours;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) colours.push_back(GetPixel(memory, x, y));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colours;
  };
  EXPECT_EQ(pixels(named), pixels(plain));
  DestroyWindow(plain);
}

}  // namespace
}  // namespace promptcraft::platform::win32
