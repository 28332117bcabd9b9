#include "platform/win32/win32_build.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_controls.h"
#include "platform/win32/win32_dpi.h"

namespace promptcraft::platform::win32 {
namespace {

HFONT FontOf(Window& w, const Control& c) {
  return FontOf(w, c.layout->settings.font.value_or(kDialogFont));
}

DWORD StyleOf(const Control& c, bool groupStart) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (c.visible) style |= WS_VISIBLE;
  if (!c.enabled) style |= WS_DISABLED;
  if (c.layout->tabStop && TakesFocus(c.Kind())) style |= WS_TABSTOP;
  if (groupStart) style |= WS_GROUP;
  switch (c.Kind()) {
    case ControlKind::kTabControl:
      return style | TCS_FIXEDWIDTH | TCS_FOCUSONBUTTONDOWN;
    // Not clipping its children: the group box, which fills the frame, leaves its inside to
    // the frame's own background.
    case ControlKind::kFrame:
      return style;
    case ControlKind::kOptionButton:
      return style | BS_AUTORADIOBUTTON | BS_MULTILINE;
    case ControlKind::kCheckBox:
      return style | BS_AUTOCHECKBOX | BS_MULTILINE;
    case ControlKind::kCommandButton:
      return style | BS_PUSHBUTTON | BS_MULTILINE;
    case ControlKind::kTextBox:
      return style | ES_LEFT |
             (c.layout->settings.multiLine ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL
                                           : ES_AUTOHSCROLL);
    case ControlKind::kLabel:
      return style | SS_LEFT;
    // Pictures are drawn by the window and take clicks.
    case ControlKind::kPicture:
      return style | SS_OWNERDRAW | SS_NOTIFY;
  }
  return style;
}

const wchar_t* ClassOf(ControlKind kind) {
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

// Made in its place and given its font before it is first drawn, so that nothing is moved or
// drawn twice.
HWND MakeChild(Window& w, const wchar_t* windowClass, const std::wstring& text, DWORD style,
               DWORD exStyle, HWND parent, int id, const RECT& place, HFONT font) {
  HWND h = CreateWindowExW(exStyle, windowClass, text.c_str(), style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), w.session->instance,
                           nullptr);
  if (font != nullptr) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return h;
}

void Put(HWND h, const RECT& r) {
  SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The tab control's pages fill the part of it below the tab strip.
RECT PageBox(HWND tabs) {
  RECT r;
  GetWindowRect(tabs, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(tabs), reinterpret_cast<POINT*>(&r), 2);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}

// Each tab the same width, so that a row holds as many as the layout says.
void SizeTabs(Window& w, const Control& tabs) {
  const Settings& s = tabs.layout->settings;
  const int perRow = std::max(1, s.tabsPerRow);
  SendMessageW(tabs.hwnd, TCM_SETITEMSIZE, 0,
               MAKELPARAM(Pixels(static_cast<float>(tabs.layout->place.width) / perRow, w.dpi),
                          Pixels(s.tabHeight, w.dpi)));
}

// Where a control stands in the window that holds it. On a page, places count from the tab
// control's corner, tab strip included; in a frame, from the frame's corner.
RECT PlaceOf(Window& w, const Control& c) {
  RECT r = Box(w, c.layout->place);
  const Container& in = c.layout->container;
  if (in.page >= 0) {
    const Control& tabs = w.Named(in.control);
    RECT tab = Box(w, tabs.layout->place);
    OffsetRect(&r, tab.left - tabs.pageBox.left, tab.top - tabs.pageBox.top);
  }
  return r;
}

RECT Inside(const RECT& r) { return RECT{0, 0, r.right - r.left, r.bottom - r.top}; }

void MakeTabs(Window& w, Control& tabs);

// The controls of one container in the order they are made, which is the order of the Tab key.
// A frame holds no tab stop; its options come first, in layout order, as one group for the arrow
// keys. Elsewhere the layout's tab order decides.
std::vector<std::size_t> ChildrenOf(const WindowLayout& layout, const Container& container) {
  const bool inFrame =
      !container.control.empty() &&
      layout.controls[ControlIndex(layout, container.control)].kind == ControlKind::kFrame;
  std::vector<std::size_t> children;
  auto take = [&](std::size_t i) {
    const Container& c = layout.controls[i].container;
    if (c.control == container.control && c.page == container.page) children.push_back(i);
  };
  if (!inFrame) {
    for (std::size_t i : TabOrder(layout)) take(i);
    return children;
  }
  for (std::size_t i = 0; i < layout.controls.size(); ++i) take(i);
  std::ranges::stable_partition(children, [&](std::size_t i) {
    return layout.controls[i].kind == ControlKind::kOptionButton;
  });
  return children;
}

// MSAA names an edit control after the label standing just before it in the z-order, as the
// label passes its access key on to the control after it; the tab stops keep their order.
void PlaceLabelsBeforeTheirBoxes(Window& w, const Container& container) {
  for (std::size_t i : ChildrenOf(w.Layout(), container)) {
    std::string_view label = w.controls[i].layout->settings.labelledBy;
    if (label.empty()) continue;
    HWND labelWindow = w.Named(label).hwnd;
    HWND before = GetWindow(w.controls[i].hwnd, GW_HWNDPREV);
    if (before == labelWindow) continue;
    SetWindowPos(labelWindow, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void MakeControls(Window& w, const Container& container, HWND parent) {
  bool afterOption = false;
  for (std::size_t i : ChildrenOf(w.Layout(), container)) {
    Control& c = w.controls[i];
    const Settings& s = c.layout->settings;
    // Each run of options is one group; every other control stands in a group of its own.
    const bool option = c.Kind() == ControlKind::kOptionButton;
    const bool groupStart = !(option && afterOption);
    afterOption = option;
    const RECT place = PlaceOf(w, c);
    if (c.Kind() == ControlKind::kFrame) {
      c.container = MakeChild(w, kContainerClass, L"", StyleOf(c, groupStart), WS_EX_CONTROLPARENT,
                              parent, kNoId, place, nullptr);
      MakeControls(w, In(c.Name()), c.container);
      // The group box draws the frame and its caption behind everything the frame holds; it
      // carries the frame's id, as the frame's visible part.
      c.hwnd = MakeChild(w, WC_BUTTONW, c.caption,
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | BS_GROUPBOX, 0,
                         c.container, c.id, Inside(place), FontOf(w, c));
      GiveAccessibleRole(c.hwnd, c.Kind());
      continue;
    }
    const DWORD exStyle = c.Kind() == ControlKind::kTextBox ? WS_EX_CLIENTEDGE : 0;
    c.hwnd = MakeChild(w, ClassOf(c.Kind()), c.caption, StyleOf(c, groupStart), exStyle, parent,
                       c.id, place, FontOf(w, c));
    // A caption-less option shows only its circle, a picture only its picture.
    if (c.layout->caption.empty() && !s.accessibleName.empty()) {
      GiveAccessibleName(c.hwnd, Widen(s.accessibleName));
    }
    GiveAccessibleRole(c.hwnd, c.Kind());
    if (c.markedDefault) MarkAccessibleDefault(c.hwnd, true);
    switch (c.Kind()) {
      case ControlKind::kTabControl:
        MakeTabs(w, c);
        break;
      case ControlKind::kOptionButton:
      case ControlKind::kCommandButton:
        SubclassButton(c.hwnd, c.layout->tabStop);
        // A button starts unchecked.
        if (c.Kind() == ControlKind::kOptionButton && s.value == 1) {
          SendMessageW(c.hwnd, BM_SETCHECK, BST_CHECKED, 0);
        }
        break;
      case ControlKind::kCheckBox:
        if (s.value == 1) SendMessageW(c.hwnd, BM_SETCHECK, BST_CHECKED, 0);
        break;
      case ControlKind::kTextBox:
        // No limit of its own means none at all, not the control's default.
        SendMessageW(c.hwnd, EM_SETLIMITTEXT, static_cast<WPARAM>(s.maxLength), 0);
        SubclassTextBox(c.hwnd);
        break;
      default:
        break;
    }
  }
  PlaceLabelsBeforeTheirBoxes(w, container);
}

// The tab strip; of the pages only the current one is made now.
void MakeTabs(Window& w, Control& tabs) {
  const auto& captions = tabs.layout->settings.tabs;
  for (std::size_t page = 0; page < captions.size(); ++page) {
    std::wstring caption = Widen(captions[page]);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(tabs.hwnd, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(tabs.hwnd, TCM_SETCURSEL, static_cast<WPARAM>(tabs.layout->settings.value), 0);
  SizeTabs(w, tabs);
  tabs.pageBox = PageBox(tabs.hwnd);
  tabs.pages.assign(captions.size(), nullptr);
  MakePage(w, tabs, static_cast<std::size_t>(tabs.layout->settings.value));
}

// Alt with a page's access key selects the page, as on the tab control of the layouts.
void BuildPageKeys(Window& w) {
  std::vector<ACCEL> keys;
  for (std::size_t i = 0; i < w.controls.size(); ++i) {
    const auto& tabs = w.controls[i].layout->settings.tabs;
    if (w.controls[i].Kind() != ControlKind::kTabControl) continue;
    for (std::size_t page = 0; page < tabs.size(); ++page) {
      std::optional<char> key = AccessKey(tabs[page]);
      if (!key) continue;
      const auto command = static_cast<WORD>(kFirstPageKeyId + w.pageKeyTargets.size());
      w.pageKeyTargets.emplace_back(i, static_cast<int>(page));
      // By virtual key: a character code would also match the key whose virtual key has
      // that number (lower-case s is F4).
      keys.push_back({FVIRTKEY | FALT, static_cast<WORD>(*key), command});
    }
  }
  if (!keys.empty())
    w.pageKeys = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

}  // namespace

HFONT FontOf(Window& w, const Font& font) {
  auto key = std::tuple(font.face, font.points, font.weight);
  if (auto it = w.fonts.find(key); it != w.fonts.end()) return it->second;
  LOGFONTW face{};
  face.lfCharSet = DEFAULT_CHARSET;
  face.lfWeight = font.weight;
  // The standard dialog font of the layouts is the one Windows gives classic dialogs, 8 point:
  // its face has the widths the window tables were laid out for, where the message font's are
  // wider. The layouts' other face is a monospaced one; where it is missing, another
  // fixed-pitch face stands in.
  float points = font.points;
  std::wstring name = L"MS Shell Dlg";
  if (font.face == kDialogFont.face) {
    points = 8.0f;
  } else {
    name = Widen(font.face);
    face.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  }
  face.lfHeight = -static_cast<LONG>(std::lround(points * w.dpi / 72.0f));
  name.copy(face.lfFaceName, LF_FACESIZE - 1);
  HFONT handle = CreateFontIndirectW(&face);
  w.fonts.emplace(key, handle);
  return handle;
}

RECT Box(const Window& w, const Place& place) {
  RECT r{Pixels(place.left, w.dpi), Pixels(place.top, w.dpi), 0, 0};
  r.right = r.left + Pixels(place.width, w.dpi);
  r.bottom = r.top + Pixels(place.height, w.dpi);
  return r;
}

HMENU BuildMenus(const WindowLayout& layout) {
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

// Each page is a window of its own in front of the tab control, so it is drawn and clicked in
// front of it; hidden and disabled when another page is current, it takes its controls out of
// sight, out of reach of the mouse and out of the Tab key's cycle. Since that cycle wraps, the
// tab strip still comes right before the first control of its page.
void MakePage(Window& w, Control& tabs, std::size_t page) {
  if (page >= tabs.pages.size() || tabs.pages[page] != nullptr) return;
  const bool current =
      static_cast<std::size_t>(SendMessageW(tabs.hwnd, TCM_GETCURSEL, 0, 0)) == page;
  DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_GROUP;
  style |= current ? WS_VISIBLE : WS_DISABLED;
  HWND pageWindow = MakeChild(w, kContainerClass, L"", style, WS_EX_CONTROLPARENT,
                              GetParent(tabs.hwnd), kNoId, tabs.pageBox, nullptr);
  HWND above = GetWindow(tabs.hwnd, GW_HWNDPREV);
  SetWindowPos(pageWindow, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  tabs.pages[page] = pageWindow;
  MakeControls(w, OnPage(tabs.Name(), static_cast<int>(page)), pageWindow);
}

Control& Made(Window& w, std::string_view name) {
  Control& c = w.Named(name);
  const Container& in = c.layout->container;
  if (c.hwnd != nullptr || in.control.empty()) return c;
  Control& holder = Made(w, in.control);
  if (in.page >= 0) MakePage(w, holder, static_cast<std::size_t>(in.page));
  return c;
}

void BuildControls(Window& w) {
  MakeControls(w, kOnWindow, w.hwnd);
  BuildPageKeys(w);
}

SIZE OuterSize(const WindowLayout& layout, DWORD style, bool menu, UINT dpi) {
  RECT r{0, 0, Pixels(layout.clientWidth, dpi), Pixels(layout.clientHeight, dpi)};
  AdjustForDpi(r, style, menu, dpi);
  return {r.right - r.left, r.bottom - r.top};
}

void SizeWindow(Window& w) {
  const SIZE size = OuterSize(w.Layout(), static_cast<DWORD>(GetWindowLongW(w.hwnd, GWL_STYLE)),
                              GetMenu(w.hwnd) != nullptr, w.dpi);
  SetWindowPos(w.hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LayOut(Window& w) {
  for (Control& c : w.controls) {
    if (c.Kind() != ControlKind::kTabControl) continue;
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(w, c)), TRUE);
    Put(c.hwnd, Box(w, c.layout->place));
    SizeTabs(w, c);
    c.pageBox = PageBox(c.hwnd);
    for (HWND page : c.pages) {
      if (page != nullptr) Put(page, c.pageBox);
    }
  }
  for (Control& c : w.controls) {
    // A page made later is made at the new DPI.
    if (c.Kind() == ControlKind::kTabControl || c.hwnd == nullptr) continue;
    const RECT place = PlaceOf(w, c);
    if (c.Kind() == ControlKind::kFrame) {
      Put(c.container, place);
      Put(c.hwnd, Inside(place));
    } else {
      Put(c.hwnd, place);
    }
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(w, c)), TRUE);
  }
}

}  // namespace promptcraft::platform::win32
