// Windows described as data: the window, its menus and every control with its container, place,
// size, caption, font, colour, picture, initial value, tab order and tab stop. A backend builds
// its controls from these tables alone, so no backend holds window-specific code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace promptcraft::platform {

// Places and sizes of controls, in 1/1440 inch; 15 twips make one pixel at 96 dots per inch.
using Twips = int;
inline constexpr Twips kTwipsPerPixel = 15;

enum class ControlKind {
  kTabControl,
  kFrame,
  kOptionButton,
  kCheckBox,
  kTextBox,
  kCommandButton,
  kLabel,
  kPicture,
};

struct Picture;
struct WindowIcon;

// A picture or icon comes from a function that makes it the first time it is asked for and keeps
// it for the life of the process, so a layout stays constant data and a backend may keep what it
// makes of a picture by its address. Defined in platform/picture.h.
using PictureSource = const Picture& (*)();
using IconSource = const WindowIcon& (*)();

inline constexpr int kRegular = 400;
inline constexpr int kBold = 700;

struct Font {
  std::string_view face;
  float points;
  int weight;
};

// The platform's standard dialog font; a control with no font of its own uses it.
inline constexpr Font kDialogFont{"MS Sans Serif", 8.25f, kRegular};
inline constexpr Font kDialogBold{"MS Sans Serif", 8.25f, kBold};

// Colours are kept as blue-green-red values, the way the window designer stores them.
using Bgr = std::uint32_t;
inline constexpr std::uint8_t Red(Bgr c) { return c & 0xFF; }
inline constexpr std::uint8_t Green(Bgr c) { return (c >> 8) & 0xFF; }
inline constexpr std::uint8_t Blue(Bgr c) { return (c >> 16) & 0xFF; }

enum class Background { kStandard, kButtonFace };

// Where a control stands: on the window itself, on one page of a tab control, or in a frame.
struct Container {
  std::string_view control;  // empty: the window's client area
  int page = -1;             // the page of `control`, when that is a tab control
};
inline constexpr Container kOnWindow{};
inline constexpr Container In(std::string_view frame) { return {frame, -1}; }
inline constexpr Container OnPage(std::string_view tabControl, int page) {
  return {tabControl, page};
}

struct Place {
  Twips left;
  Twips top;
  Twips width;
  Twips height;
};

inline constexpr int kNoTabIndex = -1;
inline constexpr bool kTabStop = true;
inline constexpr bool kNoTabStop = false;

// The settings beyond place and tab order; most controls take the defaults.
struct Settings {
  std::optional<Font> font = std::nullopt;       // none: the window's font
  std::optional<Bgr> foreColour = std::nullopt;  // none: the platform's standard colour
  Background background = Background::kStandard;
  PictureSource picture = nullptr;  // a picture control's picture
  int value = 0;                    // option 1: selected; check box 1: checked; tab control: page
  bool visible = true;
  bool enabled = true;
  bool multiLine = false;
  int maxLength = 0;                            // characters a text box holds; 0: no limit
  std::span<const std::string_view> tabs = {};  // tab control: the page captions
  // What a screen reader says for a control while its caption is empty (options shown only as
  // their circle, pictures, a button left without a caption); nothing visible changes.
  std::string_view accessibleName = {};
  // A text box: the label that names it for a screen reader, as a sighted user reads it.
  std::string_view labelledBy = {};
  Twips tabHeight = 0;
  int tabsPerRow = 0;
};

struct ControlLayout {
  std::string_view name;
  ControlKind kind;
  Container container;
  std::string_view caption;  // "&" marks the access key
  Place place;
  int tabIndex;  // kNoTabIndex for pictures
  bool tabStop;
  Settings settings = {};
};

struct MenuLayout {
  std::string_view name;
  std::string_view caption;
  std::string_view parent;  // empty: a menu of the menu bar
};

struct WindowLayout {
  std::string_view name;
  std::string_view caption;
  Twips clientWidth;  // below the menu bar
  Twips clientHeight;
  IconSource icon;   // nullptr: the platform's default
  bool fixedBorder;  // the user cannot resize it
  bool minButton;
  bool maxButton;
  std::span<const MenuLayout> menus;
  std::span<const ControlLayout> controls;
};

// Lookups every backend needs; names are unique within a window.
const ControlLayout* FindControl(const WindowLayout& window, std::string_view name);
const MenuLayout* FindMenu(const WindowLayout& window, std::string_view name);

// The kinds of control that take the keyboard focus; labels, frames and pictures never do.
bool TakesFocus(ControlKind kind);

// The rules every backend keeps alike. Controls are numbered by their row in the table, so a
// backend that keeps its controls in layout order indexes them with these numbers.

// The row of the control called `name`; a name the layout lacks is a fault (NoSuch).
std::size_t ControlIndex(const WindowLayout& window, std::string_view name);

// Every control in the order of its tab index, rows of equal index in layout order. Pictures,
// which have none, come first; of the rest only the kinds that take the focus are ever reached,
// tab stops by the Tab key and the others by a click or their access key.
std::vector<std::size_t> TabOrder(const WindowLayout& window);

// Where a window opens with the focus: the first tab stop of its tab order; none without one.
std::optional<std::size_t> FirstTabStop(const WindowLayout& window);

// The option buttons that select one another: those of the same frame or page, `option` among
// them, in layout order.
std::vector<std::size_t> OptionGroup(const WindowLayout& window, std::size_t option);

// What a screen reader calls a control that shows `caption`, as a sighted user reads it: the
// caption, or its label's for a labelled text box, or else the row's accessible name; access
// keys' "&" never reach it.
std::string AccessibleName(const WindowLayout& window, const ControlLayout& control,
                           std::string_view caption);

// A window or control that no layout names is a fault of the calling code, not of the user.
[[noreturn]] void NoSuch(std::string_view what, std::string_view name);

}  // namespace promptcraft::platform
