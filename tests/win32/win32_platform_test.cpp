// What the Win32 backend and the program's resources give beyond the scenarios: the version
// block, the icon, the manifest's effect and the names screen readers get.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include "art/icons.h"
#include "art/pictures.h"
#include "art/pixel_art.h"
#include "composer_window_open.h"
#include "composition/composer_state.h"
#include "here.h"
#include "msaa.h"
#include "platform/layout.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_test_access.h"
#include "shell/startup.h"

namespace promptcraft::platform::win32 {
namespace {

// The program, found from this test program's folder in the build tree.
std::wstring ProgramPath() {
  std::string relative = PROMPTCRAFT_PROGRAM_FROM_TESTS;
  return HereDirectory() + std::wstring(relative.begin(), relative.end());
}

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
  const art::IconArt& bulb = art::LightBulbArt();
  const art::PixelArt* expected[] = {&bulb.large, &bulb.small};
  for (int i = 0; i < 2; ++i) {
    const IconDirectoryEntry& entry = directory->entries[i];
    const Image image = art::Decode(*expected[i]);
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
        const Rgba want = image.At(x, y);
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

// Common controls 6; the DPI settings of Windows 7 to 8.1 and of Windows 10; Windows 7, 8, 8.1
// and 10 named as supported, so that none runs the program in a compatibility mode.
TEST_F(ProgramResources, ManifestAsksForCommonControlsSixDpiAwarenessAndWindows7AndLater) {
  const std::string manifest(Resource(MAKEINTRESOURCEW(1), RT_MANIFEST));
  for (const char* wanted :
       {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"", ">true/pm</dpiAware>",
        ">PerMonitorV2</dpiAwareness>", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
    EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted << " missing from\n" << manifest;
  }
}

// A visible window of the forms' class that belongs to the process.
HWND FormWindowOf(DWORD process) {
  struct Search {
    DWORD process;
    HWND found = nullptr;
  } search{process};
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        wchar_t name[64] = {};
        GetClassNameW(h, name, 64);
        if (owner != s->process || std::wstring_view(name) != kFormClass || !IsWindowVisible(h))
          return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Started as a user starts it (the test session runs it as on Windows 7), the program shows its
// window and ends with exit code 0 once the window is closed.
TEST(Program, StartsAndEndsWhenItsWindowIsClosed) {
  std::wstring command = L"\"" + ProgramPath() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  HWND window = nullptr;
  for (int wait = 0; wait < 200 && window == nullptr; ++wait) {
    window = FormWindowOf(process.dwProcessId);
    if (window == nullptr) Sleep(50);
  }
  EXPECT_NE(window, nullptr) << "no window in 10 s";
  if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
  const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process.hProcess, &code);
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_TRUE(ended);
  EXPECT_EQ(code, 0u);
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

// ---- Pages not shown at start.

// The window starts with only the current page's controls; another page's are made when it is
// first shown, as the program has set them meanwhile.
TEST_F(ComposerWindowOpen, PagesNotShownAreMadeWhenShownAsTheProgramSetThem) {
  const WindowLayout& layout = app_.frmMain.Layout();
  HWND form = FindFormWindow(layout);
  // Looked up without FindControlWindow(layout, name), which would make the page first.
  auto existing = [&](std::string_view name) {
    return FindControlWindow(form, ControlIndex(layout, name));
  };
  EXPECT_NE(existing("optO"), nullptr);
  for (const char* name : {"txtTitle", "cmd2", "pic2", "cmdCopy"}) {
    EXPECT_EQ(existing(name), nullptr) << name;
  }

  platform_.SetCaption(app_.frmMain, "cmd2", "Later");
  platform_.SetEnabled(app_.frmMain, "cmd2", true);
  platform_.MarkDefault(app_.frmMain, "cmd2", true);
  platform_.SetVisible(app_.frmMain, "pic2", true);
  platform_.SetVisible(app_.frmMain, "pic1", false);
  platform_.SetPage(app_.frmMain, "tabMsg", 1);

  HWND cmd2 = existing("cmd2");
  ASSERT_NE(cmd2, nullptr);
  wchar_t caption[16] = {};
  GetWindowTextW(cmd2, caption, 16);
  EXPECT_STREQ(caption, L"Later");
  EXPECT_TRUE(IsWindowEnabled(cmd2));
  EXPECT_NE(ReadAccessible(cmd2).state & STATE_SYSTEM_DEFAULT, 0);
  EXPECT_TRUE(IsWindowVisible(existing("pic2")));
  EXPECT_FALSE(IsWindowVisible(existing("pic1")));
  EXPECT_EQ(existing("cmdCopy"), nullptr);
  // What reads a control makes its page too.
  EXPECT_EQ(platform_.CheckValue(app_.frmMain, "chkLine"), 0);
  EXPECT_EQ(platform_.Text(app_.frmMain, "txtMsg1"), "");
  platform_.SetFocus(app_.frmMain, "cmdCopy");
  EXPECT_NE(existing("cmdCopy"), nullptr);
}

// ---- What screen readers are told about controls whose caption does not tell.

TEST_F(ComposerWindowOpen, CaptionlessOptionsAndPicturesHaveTheirNames) {
  int named = 0;
  for (const ControlLayout& control : app_.frmMain.Layout().controls) {
    const std::string_view name = control.settings.accessibleName;
    // Buttons that the program captions are named by their captions then.
    if (name.empty() || control.kind == ControlKind::kCommandButton) continue;
    ++named;
    SCOPED_TRACE(std::string(control.name));
    EXPECT_EQ(ReadAccessible(FindControlWindow(app_.frmMain.Layout(), control.name)).name,
              std::wstring(name.begin(), name.end()));
  }
  EXPECT_GT(named, 0);
}

// The name is not drawn: an option with it looks exactly like one without.
TEST_F(ComposerWindowOpen, NamedOptionsLookLikeOptionsWithoutText) {
  HWND named = FindControlWindow(app_.frmMain.Layout(), "optYNC");
  RECT box;
  GetWindowRect(named, &box);
  MapWindowPoints(HWND_DESKTOP, GetParent(named), reinterpret_cast<POINT*>(&box), 2);
  const LONG style = GetWindowLongW(named, GWL_STYLE) & ~(WS_GROUP | WS_TABSTOP);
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

// The Icon frame shows the program's own icons, pixel for pixel where they are opaque.
TEST_F(ComposerWindowOpen, IconPicturesAreTheProgramsOwnArt) {
  const std::pair<const char*, const Picture*> icons[] = {{"Image1", &art::Critical()},
                                                          {"Image2", &art::Exclamation()},
                                                          {"Image3", &art::Question()},
                                                          {"Image4", &art::Information()}};
  for (const auto& [name, picture] : icons) {
    SCOPED_TRACE(name);
    HWND control = FindControlWindow(app_.frmMain.Layout(), name);
    const Image& image = picture->image;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, image.width, image.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    int differing = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const Rgba p = image.At(x, y);
        if (p.a == 255 && GetPixel(memory, x, y) != RGB(p.r, p.g, p.b)) ++differing;
      }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace promptcraft::platform::win32
