// A window in the page: the elements built from its layout table.
#pragma once

#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"

namespace promptcraft::platform::web {

using emscripten::val;

// CSS pixels of the page, at 15 twips a pixel, and the frame that shell.html draws around a
// window: border and padding on each side, the title bar and the menu bar.
int Pixels(float twips);
inline constexpr int kFramePixels = 4;
inline constexpr int kTitleBarPixels = 19;
inline constexpr int kMenuBarPixels = 16;

struct WebWindow {
  Form* form = nullptr;
  int serial = 0;
  val element = val::undefined();  // the window, frame and title bar included
  val closeBox = val::undefined();
  val titleBar = val::undefined();
  // Per control, in layout order: the element whose id is the control's name, and the
  // positioned box around it (the same element, but for options and the check box).
  std::vector<val> controls;
  std::vector<val> boxes;
  // Per control: a tab control's tabs and pages; empty for every other kind.
  std::vector<std::vector<val>> tabs;
  std::vector<std::vector<val>> pages;
  std::vector<int> page;         // a tab control's current page
  std::vector<bool> drawn;       // a picture drawn already, or due
  std::vector<std::size_t> due;  // pictures to draw in a moment
  // Per menu, in layout order: its item, and for a menu of the bar its popup.
  std::vector<val> menus;
  std::vector<val> popups;
  int openMenu = -1;
  int focus = -1;  // the control that last had the focus
  bool shown = false;
  bool modal = false;
  int waitToken = 0;  // a modal show waiting for the window to close
};

// Builds the window's elements from its layout, hidden, in `screen`; events reach `OnEvent`
// through the glue with this serial number.
std::unique_ptr<WebWindow> BuildWindow(Form& form, int serial, val screen);

// The pictures of a tab control's page become due when it is first shown, and are drawn by
// DrawDuePictures in a moment, once the page has been drawn.
void DrawPicturesOn(WebWindow& window, int tabControl, int page);
void DrawDuePictures(WebWindow& window);

// Writes a caption: "&" marks the access key, drawn underlined; "&&" is "&" itself.
void WriteCaption(val element, std::string_view caption);

// A control whose caption does not name it (empty, or a text box's) is named for a screen reader
// as the tables say: by its label, or by its row's accessible name.
void NameFor(val element, const WindowLayout& layout, const ControlLayout& control,
             std::string_view caption);

// The element that forwards `event` of this element to the platform.
void Listen(val element, const char* type, int event, int serial, int target);

val Document();
val MakeElement(const char* tag, const char* className);
std::string CssFont(const Font& font);

}  // namespace promptcraft::platform::web
