#include "platform/win32/win32_platform.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

#include "platform/layout.h"
#include "platform/pictures/button_rows.h"
#include "platform/pictures/icons.h"
#include "platform/pictures/pixel_art.h"
#include "platform/text.h"
#include "platform/win32/pictures.h"
#include "platform/win32/utf16.h"

namespace promptcraft::platform::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"PromptcraftForm";
constexpr wchar_t kContainerClass[] = L"PromptcraftContainer";

// Control IDs start above IDOK and IDCANCEL, which the dialog manager sends for Enter and
// Escape; nothing answers to those, so the two keys press no button.
constexpr int kFirstControlId = 100;
constexpr int kFirstMenuId = 1000;
constexpr int kFirstPageKeyId = 2000;
constexpr int kNoId = 0xFFFF;

int Pixels(float twips, UINT dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0f)); }
float TwipsOf(int pixels, UINT dpi) { return static_cast<float>(pixels) * 1440.0f / dpi; }

// On the screen and enabled, up to the top-level window: where a click or a key can arrive.
bool Usable(HWND control) {
  if (control == nullptr || !IsWindowVisible(control)) return false;
  for (HWND h = control; h != nullptr; h = GetAncestor(h, GA_PARENT)) {
    if (!IsWindowEnabled(h)) return false;
    if (h == GetAncestor(h, GA_ROOT)) break;
  }
  return true;
}

const pictures::Image& Decoded(const pictures::PixelArt& art) {
  static std::map<const void*, pictures::Image> images;
  auto it = images.find(art.rows.data());
  if (it == images.end()) it = images.emplace(art.rows.data(), pictures::Decode(art)).first;
  return it->second;
}

const pictures::IconArt* IconArtOf(PictureId picture) {
  if (picture == PictureId::kLightBulb) return &pictures::LightBulb();
  if (picture == PictureId::kHandMarker) return &pictures::HandMarker();
  return nullptr;
}

// The message-box icons are the platform's own.
const wchar_t* StandardIconOf(PictureId picture) {
  switch (picture) {
    case PictureId::kCritical:
      return IDI_ERROR;
    case PictureId::kExclamation:
      return IDI_WARNING;
    case PictureId::kQuestion:
      return IDI_QUESTION;
    case PictureId::kInformation:
      return IDI_INFORMATION;
    default:
      return nullptr;
  }
}

// At the size asked, scaled down from the largest image the system has. mingw's import library
// lacks LoadIconWithScaleDown, so it is looked up in comctl32, which the program links anyway.
HICON LoadStandardIcon(const wchar_t* name, int size) {
  using LoadScaledDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
  static const auto load = reinterpret_cast<LoadScaledDown>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "LoadIconWithScaleDown")));
  HICON icon = nullptr;
  if (load == nullptr || FAILED(load(nullptr, name, size, size, &icon))) {
    icon = CopyIcon(LoadIconW(nullptr, name));
  }
  return icon;
}

const pictures::ButtonRows& ButtonRowsPicture() {
  static const pictures::ButtonRows rows = pictures::DrawButtonRows();
  return rows;
}

// A line break is typed as one key but held as carriage return + line feed; control characters
// edit rather than insert; a character beyond the basic plane arrives as two halves.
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

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Text boxes count a line break as the two characters they hold and never split one, neither
// when it is typed into the last free place nor when pasted text is cut at the limit; pasted
// line breaks of any kind become carriage return + line feed.
LRESULT CALLBACK TextBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) {
  switch (message) {
    case WM_CHAR:
      if (UnitsTyped(box, wParam) > RoomIn(box)) {
        MessageBeep(MB_OK);
        return 0;
      }
      break;
    case WM_PASTE: {
      std::string text = WithCrLfBreaks(Narrow(ClipboardText(box)));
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
    case BM_SETCHECK: {
      const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
      const LONG style = GetWindowLongW(button, GWL_STYLE);
      SetWindowLongW(button, GWL_STYLE, tabStop != 0 ? style | WS_TABSTOP : style & ~WS_TABSTOP);
      return result;
    }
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

// ---- The windows and their controls.

struct Win32Platform::Control {
  const ControlLayout* layout;
  int id;
  HWND hwnd = nullptr;       // for a frame, its group box
  HWND container = nullptr;  // for a frame, the window that holds its controls
  std::vector<HWND> pages;   // for a tab control, one window per page

  ControlKind Kind() const { return layout->kind; }
  std::string_view Name() const { return layout->name; }
};

struct Win32Platform::Window {
  Win32Platform* platform = nullptr;
  Form* form = nullptr;
  HWND hwnd = nullptr;
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
  std::vector<Control> controls;  // in layout order
  HACCEL pageKeys = nullptr;
  std::vector<std::pair<std::size_t, int>> pageKeyTargets;  // tab control and page per key
  std::map<std::tuple<std::string_view, float, int>, HFONT> fonts;
  std::map<std::pair<PictureId, int>, HICON> standardIcons;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  HWND lastFocus = nullptr;              // where the focus returns when the window is active
  std::vector<HWND> disabledWhileModal;  // the windows this one, shown modal, disabled

  ~Window() {
    for (auto& [key, font] : fonts) DeleteObject(font);
    for (auto& [key, icon] : standardIcons) DestroyIcon(icon);
    if (bigIcon != nullptr) DestroyIcon(bigIcon);
    if (smallIcon != nullptr) DestroyIcon(smallIcon);
    if (pageKeys != nullptr) DestroyAcceleratorTable(pageKeys);
  }

  const WindowLayout& Layout() const { return form->Layout(); }

  Control* ByHandle(HWND h) {
    for (Control& c : controls) {
      if (c.hwnd == h) return &c;
    }
    return nullptr;
  }
  Control* ById(int id) {
    auto index = static_cast<std::size_t>(id - kFirstControlId);
    return id >= kFirstControlId && index < controls.size() ? &controls[index] : nullptr;
  }
  Control& Named(std::string_view name) {
    auto it = std::ranges::find(controls, name, &Control::Name);
    if (it == controls.end()) NoSuch("no such control", name);
    return *it;
  }
  // The window a control's children stand in: a page of a tab control, a frame, the window.
  HWND ContainerWindow(const Container& container) {
    if (container.control.empty()) return hwnd;
    Control& parent = Named(container.control);
    if (container.page >= 0) return parent.pages.at(static_cast<std::size_t>(container.page));
    return parent.container;
  }
};

// The window procedures and the handlers of each message, one small function per message.
struct WindowProcs {
  using Window = Win32Platform::Window;
  using Control = Win32Platform::Control;

  static Window* WindowOf(HWND hwnd) {
    return reinterpret_cast<Window*>(GetWindowLongPtrW(GetAncestor(hwnd, GA_ROOT), GWLP_USERDATA));
  }

  // ---- Building a window from its layout.

  static HFONT FontOf(Window& w, const Font& font) {
    auto key = std::tuple(font.face, font.points, font.weight);
    if (auto it = w.fonts.find(key); it != w.fonts.end()) return it->second;
    LOGFONTW face{};
    // The standard dialog font of the layouts stands for the system's own, at the window's DPI.
    if (font.face == kDialogFont.face) {
      NONCLIENTMETRICSW metrics{};
      metrics.cbSize = sizeof(metrics);
      SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, w.dpi);
      face = metrics.lfMessageFont;
    } else {
      face.lfHeight = -static_cast<LONG>(std::lround(font.points * w.dpi / 72.0f));
      face.lfCharSet = DEFAULT_CHARSET;
      std::wstring name = Widen(font.face);
      name.copy(face.lfFaceName, LF_FACESIZE - 1);
    }
    face.lfWeight = font.weight;
    HFONT handle = CreateFontIndirectW(&face);
    w.fonts.emplace(key, handle);
    return handle;
  }

  static HFONT FontOf(Window& w, const Control& c) {
    return FontOf(w, c.layout->settings.font.value_or(kDialogFont));
  }

  static HMENU BuildMenus(const WindowLayout& layout) {
    if (layout.menus.empty()) return nullptr;
    HMENU bar = CreateMenu();
    std::map<std::string_view, HMENU> popups;
    for (std::size_t i = 0; i < layout.menus.size(); ++i) {
      const MenuLayout& menu = layout.menus[i];
      std::wstring caption = Widen(menu.caption);
      const auto id = static_cast<UINT_PTR>(kFirstMenuId + i);
      if (!menu.parent.empty()) {
        AppendMenuW(popups.at(menu.parent), MF_STRING, id, caption.c_str());
        continue;
      }
      bool hasItems =
          std::ranges::any_of(layout.menus, [&](auto& m) { return m.parent == menu.name; });
      if (hasItems) {
        HMENU popup = CreatePopupMenu();
        popups[menu.name] = popup;
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), caption.c_str());
      } else {
        AppendMenuW(bar, MF_STRING, id, caption.c_str());
      }
    }
    return bar;
  }

  // Alt with a page's access key selects the page, as on the tab control of the layouts.
  static void BuildPageKeys(Window& w) {
    std::vector<ACCEL> keys;
    for (std::size_t i = 0; i < w.controls.size(); ++i) {
      const auto& tabs = w.controls[i].layout->settings.tabs;
      if (w.controls[i].Kind() != ControlKind::kTabControl) continue;
      for (std::size_t page = 0; page < tabs.size(); ++page) {
        std::optional<char> key = AccessKey(tabs[page]);
        if (!key) continue;
        const auto command = static_cast<WORD>(kFirstPageKeyId + w.pageKeyTargets.size());
        w.pageKeyTargets.emplace_back(i, static_cast<int>(page));
        const auto upper = static_cast<WORD>(*key);
        const auto lower = static_cast<WORD>(std::tolower(static_cast<unsigned char>(*key)));
        keys.push_back({FALT, upper, command});
        keys.push_back({FALT, lower, command});
      }
    }
    if (!keys.empty())
      w.pageKeys = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
  }

  static DWORD StyleOf(const Control& c, bool groupStart) {
    const Settings& s = c.layout->settings;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (s.visible) style |= WS_VISIBLE;
    if (!s.enabled) style |= WS_DISABLED;
    if (c.layout->tabStop && TakesFocus(c.Kind())) style |= WS_TABSTOP;
    if (groupStart) style |= WS_GROUP;
    switch (c.Kind()) {
      case ControlKind::kTabControl:
        return style | TCS_FIXEDWIDTH | TCS_FOCUSONBUTTONDOWN;
      // Not clipping its children: the group box, which fills the frame, leaves its inside to
      // the frame's own background.
      case ControlKind::kFrame:
        return style;
      case ControlKind::kOptionButton: {
        style |= BS_AUTORADIOBUTTON | BS_MULTILINE;
        // A caption-less option shows only its circle. Its window text is its name for screen
        // readers, and as an image-only button with no image it draws no text.
        if (c.layout->caption.empty() && !s.accessibleName.empty()) style |= BS_ICON;
        return style;
      }
      case ControlKind::kCheckBox:
        return style | BS_AUTOCHECKBOX | BS_MULTILINE;
      case ControlKind::kCommandButton:
        return style | BS_PUSHBUTTON | BS_MULTILINE;
      case ControlKind::kTextBox:
        return style | ES_LEFT |
               (s.multiLine ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL : ES_AUTOHSCROLL);
      case ControlKind::kLabel:
        return style | SS_LEFT;
      // Pictures are drawn by the window and take clicks.
      case ControlKind::kPicture:
        return style | SS_OWNERDRAW | SS_NOTIFY;
    }
    return style;
  }

  static const wchar_t* ClassOf(ControlKind kind) {
    switch (kind) {
      case ControlKind::kTabControl:
        return WC_TABCONTROLW;
      case ControlKind::kFrame:
        return kContainerClass;
      case ControlKind::kTextBox:
        return WC_EDITW;
      case ControlKind::kLabel:
      case ControlKind::kPicture:
        return WC_STATICW;
      default:
        return WC_BUTTONW;
    }
  }

  // The text a control starts with: its caption, or for a caption-less control the name a
  // screen reader gives it (pictures draw no text, and options with no caption draw none).
  static std::wstring InitialText(const Control& c) {
    if (c.Kind() == ControlKind::kFrame) return L"";
    if (c.layout->caption.empty()) return Widen(c.layout->settings.accessibleName);
    return Widen(c.layout->caption);
  }

  // The controls of one container in the order they are made, which is the order of the Tab
  // key: the tab order. A frame holds no tab stop; its options come first, in the layout's
  // top-to-bottom order, as one group for the arrow keys.
  static std::vector<std::size_t> ChildrenOf(const Window& w, std::string_view container,
                                             int page) {
    std::vector<std::size_t> children;
    for (std::size_t i = 0; i < w.controls.size(); ++i) {
      const Container& c = w.controls[i].layout->container;
      if (c.control == container && c.page == page) children.push_back(i);
    }
    const Control* parent = nullptr;
    for (const Control& c : w.controls) {
      if (c.Name() == container && !container.empty()) parent = &c;
    }
    if (parent != nullptr && parent->Kind() == ControlKind::kFrame) {
      std::ranges::stable_partition(children, [&](std::size_t i) {
        return w.controls[i].Kind() == ControlKind::kOptionButton;
      });
    } else {
      std::ranges::stable_sort(children, {},
                               [&](std::size_t i) { return w.controls[i].layout->tabIndex; });
    }
    return children;
  }

  static HWND MakeChild(Window& w, const wchar_t* windowClass, const std::wstring& text,
                        DWORD style, DWORD exStyle, HWND parent, int id) {
    return CreateWindowExW(exStyle, windowClass, text.c_str(), style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), w.platform->instance_,
                           nullptr);
  }

  static void MakeControls(Window& w, std::string_view container, int page, HWND parent) {
    bool afterOption = false;
    for (std::size_t i : ChildrenOf(w, container, page)) {
      Control& c = w.controls[i];
      const Settings& s = c.layout->settings;
      // Each run of options is one group; every other control stands in a group of its own.
      const bool option = c.Kind() == ControlKind::kOptionButton;
      const bool groupStart = !(option && afterOption);
      afterOption = option;
      if (c.Kind() == ControlKind::kFrame) {
        c.container = MakeChild(w, kContainerClass, L"", StyleOf(c, groupStart),
                                WS_EX_CONTROLPARENT, parent, c.id);
        MakeControls(w, c.Name(), -1, c.container);
        // The group box draws the frame and its caption behind everything the frame holds.
        c.hwnd = MakeChild(w, WC_BUTTONW, Widen(c.layout->caption),
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | BS_GROUPBOX, 0,
                           c.container, kNoId);
        continue;
      }
      const DWORD exStyle = c.Kind() == ControlKind::kTextBox ? WS_EX_CLIENTEDGE : 0;
      c.hwnd = MakeChild(w, ClassOf(c.Kind()), InitialText(c), StyleOf(c, groupStart), exStyle,
                         parent, c.id);
      switch (c.Kind()) {
        case ControlKind::kTabControl:
          MakePages(w, c);
          break;
        case ControlKind::kOptionButton:
        case ControlKind::kCommandButton:
          SetWindowSubclass(c.hwnd, ButtonProc, 0, c.layout->tabStop ? 1 : 0);
          if (c.Kind() == ControlKind::kOptionButton) {
            SendMessageW(c.hwnd, BM_SETCHECK, s.value == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
          }
          break;
        case ControlKind::kCheckBox:
          SendMessageW(c.hwnd, BM_SETCHECK, s.value == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
          break;
        case ControlKind::kTextBox:
          // No limit of its own means none at all, not the control's default.
          SendMessageW(c.hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(s.maxLength), 0);
          SetWindowSubclass(c.hwnd, TextBoxProc, 0, 0);
          break;
        default:
          break;
      }
    }
  }

  // Each page is a window of its own in front of the tab control, so it is drawn and clicked in
  // front of it; hidden and disabled when another page is current, it takes its controls out of
  // sight, out of reach of the mouse and out of the Tab key's cycle. Since that cycle wraps, the
  // tab strip still comes right before the first control of its page.
  static void MakePages(Window& w, Control& tabs) {
    const auto& captions = tabs.layout->settings.tabs;
    for (std::size_t page = 0; page < captions.size(); ++page) {
      std::wstring caption = Widen(captions[page]);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption.data();
      SendMessageW(tabs.hwnd, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(tabs.hwnd, TCM_SETCURSEL, static_cast<WPARAM>(tabs.layout->settings.value), 0);
    HWND parent = GetParent(tabs.hwnd);
    for (std::size_t page = 0; page < captions.size(); ++page) {
      const bool current = static_cast<int>(page) == tabs.layout->settings.value;
      DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_GROUP;
      style |= current ? WS_VISIBLE : WS_DISABLED;
      HWND pageWindow =
          MakeChild(w, kContainerClass, L"", style, WS_EX_CONTROLPARENT, parent, kNoId);
      HWND above = GetWindow(tabs.hwnd, GW_HWNDPREV);
      SetWindowPos(pageWindow, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      tabs.pages.push_back(pageWindow);
    }
    for (std::size_t page = 0; page < captions.size(); ++page) {
      MakeControls(w, tabs.Name(), static_cast<int>(page), tabs.pages[page]);
    }
  }

  // ---- Places and sizes: twips to pixels at the window's DPI, again whenever it changes.

  static RECT Box(const Window& w, const Place& place) {
    RECT r{Pixels(place.left, w.dpi), Pixels(place.top, w.dpi), 0, 0};
    r.right = r.left + Pixels(place.width, w.dpi);
    r.bottom = r.top + Pixels(place.height, w.dpi);
    return r;
  }

  static void Put(HWND h, const RECT& r) {
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  static RECT PageBox(HWND tabs) {
    RECT r;
    GetWindowRect(tabs, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(tabs), reinterpret_cast<POINT*>(&r), 2);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    return r;
  }

  static void LayOut(Window& w) {
    for (Control& c : w.controls) {
      const Settings& s = c.layout->settings;
      if (c.Kind() != ControlKind::kTabControl) continue;
      SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(w, c)), TRUE);
      Put(c.hwnd, Box(w, c.layout->place));
      const int perRow = std::max(1, s.tabsPerRow);
      SendMessageW(c.hwnd, TCM_SETITEMSIZE, 0,
                   MAKELPARAM(Pixels(static_cast<float>(c.layout->place.width) / perRow, w.dpi),
                              Pixels(s.tabHeight, w.dpi)));
      for (HWND page : c.pages) Put(page, PageBox(c.hwnd));
    }
    for (Control& c : w.controls) {
      if (c.Kind() == ControlKind::kTabControl) continue;
      RECT r = Box(w, c.layout->place);
      const Container& in = c.layout->container;
      // On a page, places count from the tab control's corner, tab strip included.
      if (in.page >= 0) {
        Control& tabs = w.Named(in.control);
        RECT page = PageBox(tabs.hwnd);
        RECT tab = Box(w, tabs.layout->place);
        OffsetRect(&r, tab.left - page.left, tab.top - page.top);
      }
      if (c.Kind() == ControlKind::kFrame) {
        Put(c.container, r);
        Put(c.hwnd, RECT{0, 0, r.right - r.left, r.bottom - r.top});
      } else {
        Put(c.hwnd, r);
      }
      SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(w, c)), TRUE);
    }
  }

  // The outer size that gives the layout's client area below the menu bar.
  static void SizeWindow(Window& w) {
    RECT r{0, 0, Pixels(w.Layout().clientWidth, w.dpi), Pixels(w.Layout().clientHeight, w.dpi)};
    AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongW(w.hwnd, GWL_STYLE)),
                             GetMenu(w.hwnd) != nullptr, 0, w.dpi);
    SetWindowPos(w.hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // ---- Focus: where the dialog manager would keep it.

  static HWND FirstStop(Window& w) {
    for (Control& c : w.controls) {
      if (c.Kind() == ControlKind::kTabControl && Usable(c.hwnd)) return c.hwnd;
    }
    return GetNextDlgTabItem(w.hwnd, nullptr, FALSE);
  }

  // A control that left the screen or was disabled gives the focus to the tab control.
  static void RepairFocus(Window& w) {
    if (!IsWindowVisible(w.hwnd)) return;
    const bool active = GetActiveWindow() == w.hwnd;
    HWND focus = active ? GetFocus() : w.lastFocus;
    if (focus != nullptr && IsChild(w.hwnd, focus) && Usable(focus)) return;
    HWND next = FirstStop(w);
    if (active && next != nullptr) ::SetFocus(next);
    if (!active) w.lastFocus = next;
  }

  static void RestoreFocus(Window& w) {
    HWND target = w.lastFocus;
    if (target == nullptr || !IsChild(w.hwnd, target) || !Usable(target)) target = FirstStop(w);
    if (target != nullptr) ::SetFocus(target);
  }

  static void ShowPage(Window& w, Control& tabs) {
    const auto current = static_cast<std::size_t>(SendMessageW(tabs.hwnd, TCM_GETCURSEL, 0, 0));
    for (std::size_t page = 0; page < tabs.pages.size(); ++page) {
      HWND p = tabs.pages[page];
      EnableWindow(p, page == current);
      ShowWindow(p, page == current ? SW_SHOWNA : SW_HIDE);
    }
    RepairFocus(w);
  }

  static void Deliver(Window& w, std::string_view control) {
    Win32Platform& platform = *w.platform;
    if (platform.ended_) return;
    platform.delivering_.push_back(w.hwnd);
    // The handler may unload the window: nothing of it is touched after this.
    w.form->Click(control);
    platform.delivering_.pop_back();
  }

  // ---- Messages of a window.

  static void OnCommand(Window& w, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (lParam == 0 && code == 0) {
      const auto index = static_cast<std::size_t>(id - kFirstMenuId);
      if (id >= kFirstMenuId && index < w.Layout().menus.size()) {
        Deliver(w, w.Layout().menus[index].name);
      }
      return;
    }
    if (lParam == 0 && code == 1) {
      const auto index = static_cast<std::size_t>(id - kFirstPageKeyId);
      if (id >= kFirstPageKeyId && index < w.pageKeyTargets.size()) OnPageKey(w, index);
      return;
    }
    Control* c = w.ById(id);
    if (c == nullptr || reinterpret_cast<HWND>(lParam) != c->hwnd) return;
    // BN_CLICKED and STN_CLICKED are both 0; text boxes and labels have no clicks.
    if (code != BN_CLICKED || c->Kind() == ControlKind::kTextBox ||
        c->Kind() == ControlKind::kLabel)
      return;
    Deliver(w, c->Name());
  }

  static void OnPageKey(Window& w, std::size_t key) {
    auto [index, page] = w.pageKeyTargets[key];
    Control& tabs = w.controls[index];
    if (!Usable(tabs.hwnd)) return;
    SendMessageW(tabs.hwnd, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    ShowPage(w, tabs);
    ::SetFocus(tabs.hwnd);
  }

  static LRESULT OnNotify(Window& w, const NMHDR& header) {
    if (header.code != TCN_SELCHANGE) return 0;
    if (Control* tabs = w.ByHandle(header.hwndFrom)) ShowPage(w, *tabs);
    return 0;
  }

  static LRESULT OnControlColour(Window& w, HDC dc, HWND control) {
    Control* c = w.ByHandle(control);
    if (c != nullptr && c->layout->settings.foreColour) {
      Bgr colour = *c->layout->settings.foreColour;
      SetTextColor(dc, RGB(Red(colour), Green(colour), Blue(colour)));
    }
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }

  // Pictures stand at their natural size, 15 twips a pixel, in the control's top-left corner.
  static RECT NaturalBox(const Window& w, int width, int height) {
    return Box(w, Place{0, 0, width * kTwipsPerPixel, height * kTwipsPerPixel});
  }

  static void DrawButtonRows(Window& w, HDC dc) {
    const pictures::ButtonRows& rows = ButtonRowsPicture();
    DrawImage(dc, NaturalBox(w, rows.image.width, rows.image.height), rows.image);
    HGDIOBJ old = SelectObject(dc, FontOf(w, kDialogFont));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    for (const pictures::CaptionBox& box : rows.captions) {
      RECT r = Box(w, Place{box.left * kTwipsPerPixel, box.top * kTwipsPerPixel,
                            box.width * kTwipsPerPixel, box.height * kTwipsPerPixel});
      std::wstring text = Widen(box.text);
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
  }

  static void DrawStandardIcon(Window& w, HDC dc, PictureId picture) {
    RECT box = NaturalBox(w, 32, 32);
    const int size = box.right - box.left;
    HICON& icon = w.standardIcons[{picture, size}];
    if (icon == nullptr) icon = LoadStandardIcon(StandardIconOf(picture), size);
    if (icon != nullptr) DrawIconEx(dc, box.left, box.top, icon, size, size, 0, nullptr, DI_NORMAL);
  }

  static void OnDrawItem(Window& w, const DRAWITEMSTRUCT& item) {
    Control* c = w.ByHandle(item.hwndItem);
    if (c == nullptr || c->Kind() != ControlKind::kPicture) return;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const PictureId picture = c->layout->settings.picture;
    if (picture == PictureId::kButtonRows) {
      DrawButtonRows(w, item.hDC);
    } else if (const pictures::IconArt* art = IconArtOf(picture)) {
      const pictures::Image& image = Decoded(art->large);
      DrawImage(item.hDC, NaturalBox(w, image.width, image.height), image);
    } else if (StandardIconOf(picture) != nullptr) {
      DrawStandardIcon(w, item.hDC, picture);
    }
  }

  static void OnActivate(Window& w, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
      HWND focus = GetFocus();
      if (focus != nullptr && IsChild(w.hwnd, focus)) w.lastFocus = focus;
      return;
    }
    RestoreFocus(w);
  }

  // A multi-line text box passes Tab on to its parent's dialog manager, as a dialog would.
  static void OnNextControl(Window& w, WPARAM wParam, LPARAM lParam) {
    HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                    : GetNextDlgTabItem(w.hwnd, GetFocus(), wParam != 0);
    if (next == nullptr) return;
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
      SendMessageW(next, EM_SETSEL, 0, -1);
    }
    ::SetFocus(next);
  }

  static void OnDpiChanged(Window& w, WPARAM wParam, const RECT& suggested) {
    w.dpi = HIWORD(wParam);
    auto oldFonts = std::move(w.fonts);
    w.fonts.clear();
    for (auto& [key, icon] : w.standardIcons) DestroyIcon(icon);
    w.standardIcons.clear();
    SetWindowPos(w.hwnd, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SizeWindow(w);
    LayOut(w);
    for (auto& [key, font] : oldFonts) DeleteObject(font);
    InvalidateRect(w.hwnd, nullptr, TRUE);
  }

  static void OnDestroyed(Window& w) {
    SetWindowLongPtrW(w.hwnd, GWLP_USERDATA, 0);
    std::erase_if(w.platform->windows_, [&](const auto& p) { return p.get() == &w; });
  }

  static LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* w = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      w->hwnd = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    }
    auto* w = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (w == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
      case WM_COMMAND:
        OnCommand(*w, wParam, lParam);
        return 0;
      case WM_NOTIFY:
        return OnNotify(*w, *reinterpret_cast<NMHDR*>(lParam));
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN:
        return OnControlColour(*w, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
      case WM_DRAWITEM:
        OnDrawItem(*w, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_ACTIVATE:
        OnActivate(*w, wParam);
        return 0;
      case WM_SETFOCUS:
        RestoreFocus(*w);
        return 0;
      case WM_NEXTDLGCTL:
        OnNextControl(*w, wParam, lParam);
        return 0;
      case WM_CLOSE:
        w->platform->Unload(*w->form);
        return 0;
      case WM_DPICHANGED:
        OnDpiChanged(*w, wParam, *reinterpret_cast<RECT*>(lParam));
        return 0;
      case WM_NCDESTROY:
        OnDestroyed(*w);
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  // Pages and frames pass what their controls tell on to the window, and are never closed on
  // their own (a multi-line text box asks its parent to close on Escape).
  static LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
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
};

// ---- The platform.

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSEXW form{};
  form.cbSize = sizeof(form);
  form.lpfnWndProc = WindowProcs::FormProc;
  form.hInstance = instance_;
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = kFormClass;
  RegisterClassExW(&form);
  WNDCLASSEXW container = form;
  container.lpfnWndProc = WindowProcs::ContainerProc;
  container.lpszClassName = kContainerClass;
  RegisterClassExW(&container);
  clipboardOwner_ = CreateWindowExW(0, kContainerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    instance_, nullptr);
}

Win32Platform::~Win32Platform() {
  ended_ = true;
  std::vector<HWND> open;
  for (const auto& w : windows_) open.push_back(w->hwnd);
  for (HWND h : open) DestroyWindow(h);
  DestroyWindow(clipboardOwner_);
  UnregisterClassW(kFormClass, instance_);
  UnregisterClassW(kContainerClass, instance_);
}

Win32Platform::Window* Win32Platform::Find(std::string_view form) const {
  for (const auto& w : windows_) {
    if (w->form->Name() == form) return w.get();
  }
  return nullptr;
}

Win32Platform::Window& Win32Platform::Loaded(const Form& form) const {
  for (const auto& w : windows_) {
    if (w->form == &form) return *w;
  }
  NoSuch("window not loaded", form.Name());
}

Win32Platform::Control& Win32Platform::ControlOf(const Window& window,
                                                 std::string_view name) const {
  return const_cast<Window&>(window).Named(name);
}

HWND Win32Platform::WindowHandle(std::string_view form) const {
  Window* w = Find(form);
  return w != nullptr ? w->hwnd : nullptr;
}

HWND Win32Platform::ControlHandle(std::string_view form, std::string_view control) const {
  Window* w = Find(form);
  return w != nullptr ? w->Named(control).hwnd : nullptr;
}

// ---- Windows.

void Win32Platform::Load(Form& form) {
  if (ended_ || Find(form.Name()) != nullptr) return;
  const WindowLayout& layout = form.Layout();
  auto owned = std::make_unique<Window>();
  Window& w = *owned;
  w.platform = this;
  w.form = &form;
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    w.controls.push_back(
        {&layout.controls[i], kFirstControlId + static_cast<int>(i), nullptr, nullptr, {}});
  }
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (!layout.fixedBorder) style |= WS_THICKFRAME;
  if (layout.minButton) style |= WS_MINIMIZEBOX;
  if (layout.maxButton) style |= WS_MAXIMIZEBOX;
  std::wstring caption = Widen(layout.caption);
  windows_.push_back(std::move(owned));
  CreateWindowExW(0, kFormClass, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                  nullptr, WindowProcs::BuildMenus(layout), instance_, &w);
  if (w.hwnd == nullptr) {
    windows_.pop_back();
    throw std::runtime_error("cannot create the window " + std::string(form.Name()));
  }
  w.dpi = GetDpiForWindow(w.hwnd);
  WindowProcs::MakeControls(w, "", -1, w.hwnd);
  WindowProcs::BuildPageKeys(w);
  WindowProcs::SizeWindow(w);
  WindowProcs::LayOut(w);
  if (const pictures::IconArt* art = IconArtOf(layout.icon)) {
    w.bigIcon = MakeIcon(Decoded(art->large));
    w.smallIcon = MakeIcon(Decoded(art->small));
    SendMessageW(w.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(w.bigIcon));
    SendMessageW(w.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(w.smallIcon));
  }
  // The window opens with the focus on the first place of its tab order that takes it.
  int first = -1;
  for (const Control& c : w.controls) {
    if (!TakesFocus(c.Kind()) || !c.layout->tabStop) continue;
    if (first < 0 || c.layout->tabIndex < first) {
      first = c.layout->tabIndex;
      w.lastFocus = c.hwnd;
    }
  }
  form.Form_Load();
}

void Win32Platform::Show(Form& form, Modality modality) {
  if (ended_) return;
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
  for (const auto& other : windows_) {
    if (other.get() != w && IsWindowEnabled(other->hwnd)) {
      EnableWindow(other->hwnd, FALSE);
      w->disabledWhileModal.push_back(other->hwnd);
    }
  }
  Pump(&form);
}

void Win32Platform::Unload(Form& form) {
  Window* w = nullptr;
  for (const auto& p : windows_) {
    if (p->form == &form) w = p.get();
  }
  if (w == nullptr) return;
  // Enabled again first, so that the window below takes the activation when this one goes.
  for (HWND other : w->disabledWhileModal) {
    if (IsWindow(other)) EnableWindow(other, TRUE);
  }
  DestroyWindow(w->hwnd);
}

void Win32Platform::End() {
  ended_ = true;
  std::vector<HWND> open;
  for (const auto& w : windows_) open.push_back(w->hwnd);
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
  return TwipsOf(GetSystemMetrics(SM_CXSCREEN), GetDpiForSystem());
}

float Win32Platform::ScreenHeight() const {
  return TwipsOf(GetSystemMetrics(SM_CYSCREEN), GetDpiForSystem());
}

// ---- Controls.

void Win32Platform::SetCaption(Form& form, std::string_view button, std::string_view caption) {
  SetWindowTextW(ControlOf(Loaded(form), button).hwnd, Widen(caption).c_str());
}

void Win32Platform::SetEnabled(Form& form, std::string_view button, bool enabled) {
  Window& w = Loaded(form);
  EnableWindow(ControlOf(w, button).hwnd, enabled);
  WindowProcs::RepairFocus(w);
}

void Win32Platform::SetVisible(Form& form, std::string_view picture, bool visible) {
  Window& w = Loaded(form);
  ShowWindow(ControlOf(w, picture).hwnd, visible ? SW_SHOWNA : SW_HIDE);
  WindowProcs::RepairFocus(w);
}

bool Win32Platform::IsSelected(const Form& form, std::string_view option) const {
  return SendMessageW(ControlOf(Loaded(form), option).hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The options of one frame form one group; the others are never touched.
void Win32Platform::Select(Form& form, std::string_view option) {
  Window& w = Loaded(form);
  const Control& chosen = ControlOf(w, option);
  for (const Control& c : w.controls) {
    if (c.Kind() == ControlKind::kOptionButton &&
        c.layout->container.control == chosen.layout->container.control &&
        c.layout->container.page == chosen.layout->container.page) {
      SendMessageW(c.hwnd, BM_SETCHECK, &c == &chosen ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

std::int16_t Win32Platform::CheckValue(const Form& form, std::string_view checkBox) const {
  const auto state = SendMessageW(ControlOf(Loaded(form), checkBox).hwnd, BM_GETCHECK, 0, 0);
  return static_cast<std::int16_t>(state == BST_CHECKED ? 1 : 0);
}

std::string Win32Platform::Text(const Form& form, std::string_view textBox) const {
  HWND box = ControlOf(Loaded(form), textBox).hwnd;
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void Win32Platform::SetPage(Form& form, std::string_view tabControl, std::int16_t page) {
  Window& w = Loaded(form);
  Control& tabs = ControlOf(w, tabControl);
  SendMessageW(tabs.hwnd, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  WindowProcs::ShowPage(w, tabs);
}

void Win32Platform::SetFocus(Form& form, std::string_view control) {
  Window& w = Loaded(form);
  HWND target = ControlOf(w, control).hwnd;
  if (GetActiveWindow() == w.hwnd) {
    ::SetFocus(target);
  } else {
    w.lastFocus = target;
  }
}

// ---- The message box and the clipboard.

std::int32_t Win32Platform::ShowMessageBox(std::string_view prompt, std::int32_t style,
                                           std::string_view title) {
  if (ended_) return 0;
  // Owned by the window whose handler asks, which then takes no input until it is answered.
  HWND owner = delivering_.empty() ? GetActiveWindow() : delivering_.back();
  if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
  box_ = MessageBoxRequest{std::string(prompt), style, std::string(title)};
  const int answer =
      MessageBoxW(owner, Widen(prompt).c_str(), Widen(title).c_str(), static_cast<UINT>(style));
  box_.reset();
  return answer;
}

// Another program may hold the clipboard open for a moment; it is asked again until `patience`
// has passed. The user's click waits meanwhile, which is rare and short.
bool Win32Platform::OpenClipboardWithin(std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!OpenClipboard(clipboardOwner_)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Sleep(20);
  }
  return true;
}

void Win32Platform::ClearClipboard() {
  clipboardRefused_ = !OpenClipboardWithin(kClipboardPatience);
  if (clipboardRefused_) return;
  EmptyClipboard();
  CloseClipboard();
}

// The text goes on as CF_UNICODETEXT, from which Windows makes CF_TEXT for readers that ask for
// it; CF_TEXT alone would lose every character outside the ANSI code page. A clear that found
// the clipboard held has already waited, so the text that follows it tries only once more.
// When the clipboard cannot be had, the user is told, rather than left believing it was copied.
void Win32Platform::SetClipboardText(std::string_view text) {
  const auto patience = clipboardRefused_ ? std::chrono::milliseconds(0) : kClipboardPatience;
  clipboardRefused_ = false;
  if (!OpenClipboardWithin(patience)) {
    ShowMessageBox(kNotCopied, MB_OK | MB_ICONEXCLAMATION, kNotCopiedTitle);
    return;
  }
  EmptyClipboard();
  std::wstring wide = Widen(text);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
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
    return std::ranges::any_of(windows_, [&](const auto& w) { return w->form == until; });
  };
  while (!ended_ && !windows_.empty() && waiting()) {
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
  auto it = std::ranges::find_if(windows_, [&](const auto& w) { return w->hwnd == root; });
  if (it == windows_.end()) return false;
  Window& w = **it;
  if (w.pageKeys != nullptr && TranslateAcceleratorW(root, w.pageKeys, &msg)) return true;
  return IsDialogMessageW(root, &msg) != FALSE;
}

}  // namespace promptcraft::platform::win32
