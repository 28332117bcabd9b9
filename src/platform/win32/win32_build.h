// Windows and their controls built from the layout tables: a tab control's pages and a frame are
// child windows that hold their controls; places and sizes are twips turned into pixels at the
// window's DPI, again whenever it changes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "platform/layout.h"
#include "platform/win32/win32_windows.h"

namespace promptcraft::platform::win32 {

// The menu bar of the layout; null when it has no menus.
HMENU BuildMenus(const WindowLayout& layout);

// The window's controls, each made in its place with its font, and the page keys; the window
// itself exists. Of a tab control's pages, only the current one is made.
void BuildControls(Window& w);

// The page with its controls, unless it is made already.
void MakePage(Window& w, Control& tabs, std::size_t page);

// The named control, made first, with the page that holds it, when it is not made yet.
Control& Made(Window& w, std::string_view name);

// The outer size that gives the layout's client area below the menu bar, and every control's
// place and font, again: at the window's DPI, when it has changed.
SIZE OuterSize(const WindowLayout& layout, DWORD style, bool menu, UINT dpi);
void SizeWindow(Window& w);
void LayOut(Window& w);

HFONT FontOf(Window& w, const Font& font);
RECT Box(const Window& w, const Place& place);

}  // namespace promptcraft::platform::win32
