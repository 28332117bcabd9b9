// Every caption fits its control: drawn in the control's font, wrapped where the control wraps,
// it stays inside the part of the control that holds text, at 96 and at 144 DPI.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composition/composer_state.h"
#include "platform/layout.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_test_access.h"
#include "shell/startup.h"

namespace promptcraft::platform::win32 {
namespace {

struct Misfit {
  std::string what;
  SIZE needed;
  SIZE room;
};
std::ostream& operator<<(std::ostream& out, const Misfit& m) {
  return out << m.what << ": needs " << m.needed.cx << " x " << m.needed.cy << ", has " << m.room.cx
             << " x " << m.room.cy;
}

// The text as DrawText lays it out in `room`, in the control's font.
SIZE Needed(HWND control, const std::wstring& text, SIZE room, UINT format) {
  HDC dc = GetDC(control);
  HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT r{0, 0, room.cx, room.cy};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

int Scaled(int pixelsAt96, UINT dpi) { return MulDiv(pixelsAt96, static_cast<int>(dpi), 96); }

// Where a control of each kind draws its text: a button inside its edges, a check box or option
// beside its box, a frame's caption in its top line between the corners, a label everywhere.
void CheckControl(HWND control, const ControlLayout& c, UINT dpi, std::vector<Misfit>& misfits) {
  RECT client;
  GetClientRect(control, &client);
  SIZE room{client.right, client.bottom};
  UINT format = DT_WORDBREAK;
  const std::wstring caption = Widen(c.caption);
  switch (c.kind) {
    case ControlKind::kCommandButton:
      room = {room.cx - 2 * Scaled(3, dpi), room.cy - 2 * Scaled(3, dpi)};
      break;
    case ControlKind::kCheckBox:
    case ControlKind::kOptionButton:
      room.cx -= Scaled(13 + 4, dpi);
      break;
    case ControlKind::kFrame:
      room.cx -= 2 * Scaled(8, dpi);
      format = DT_SINGLELINE;
      room.cy = Needed(control, L"Ag", room, format).cy;
      break;
    case ControlKind::kLabel:
      format |= DT_EXPANDTABS;
      break;
    case ControlKind::kTabControl: {
      for (std::size_t page = 0; page < c.settings.tabs.size(); ++page) {
        RECT item;
        SendMessageW(control, TCM_GETITEMRECT, page, reinterpret_cast<LPARAM>(&item));
        SIZE tab{item.right - item.left - 2 * Scaled(6, dpi), item.bottom - item.top};
        SIZE needed = Needed(control, Widen(c.settings.tabs[page]), tab, DT_SINGLELINE);
        if (needed.cx > tab.cx || needed.cy > tab.cy) {
          misfits.push_back({std::string(c.name) + " page " + std::to_string(page), needed, tab});
        }
      }
      return;
    }
    default:
      return;
  }
  if (caption.empty()) return;
  SIZE needed = Needed(control, caption, room, format);
  if (needed.cx > room.cx || needed.cy > room.cy) {
    misfits.push_back({std::string(c.name), needed, room});
  }
}

// Windows' message font is 9 point where Wine's is 8: for this process the message font is
// made as large as Windows', so that a window taking its captions' font from it shows as it
// would there.
class Captions : public ::testing::TestWithParam<UINT> {
 protected:
  void SetUp() override {
    saved_.cbSize = sizeof(saved_);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(saved_), &saved_, 0));
    NONCLIENTMETRICSW windows = saved_;
    windows.lfMessageFont.lfHeight = -MulDiv(9, USER_DEFAULT_SCREEN_DPI, 72);
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(windows), &windows, 0);
    app_.Main();
    platform_.Load(app_.frmAbout);
  }
  void TearDown() override {
    platform_.End();
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(saved_), &saved_, 0);
  }

  // The window as Windows moves it to a monitor of `dpi`.
  static void MoveToDpi(HWND window, UINT dpi) {
    RECT r;
    GetWindowRect(window, &r);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
  }

  NONCLIENTMETRICSW saved_{};
  Win32Platform platform_{GetModuleHandleW(nullptr)};
  ComposerState state_{};
  Application app_{platform_, state_};
};

TEST_P(Captions, FitTheirControls) {
  const UINT dpi = GetParam();
  for (const Form* form :
       {static_cast<const Form*>(&app_.frmMain), static_cast<const Form*>(&app_.frmAbout)}) {
    const WindowLayout& layout = form->Layout();
    HWND window = FindFormWindow(layout);
    ASSERT_NE(window, nullptr);
    MoveToDpi(window, dpi);
    std::vector<Misfit> misfits;
    for (const ControlLayout& c : layout.controls) {
      CheckControl(FindControlWindow(layout, c.name), c, dpi, misfits);
    }
    for (const Misfit& m : misfits) ADD_FAILURE() << layout.name << "." << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, Captions, ::testing::Values(96u, 144u),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace promptcraft::platform::win32
