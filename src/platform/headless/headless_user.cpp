// The user's side of the in-memory desktop: clicks, keys, typing and what the user sees.
#include <algorithm>
#include <cctype>

#include "platform/headless/headless_platform.h"
#include "platform/headless/headless_windows.h"
#include "platform/text.h"

namespace promptcraft::platform {

// ---- The user's input.

void HeadlessPlatform::Deliver(Window& window, std::string_view control) {
  // Must come before the handler, which may destroy the window.
  window.openMenu.clear();
  active_ = window.form;
  // The window may be unloaded by its own handler: nothing of it is touched after this.
  window.form->Click(control);
}

bool HeadlessPlatform::Click(std::string_view windowName, std::string_view name) {
  Window* window = Find(windowName);
  if (window == nullptr || !TakesInput(*window)) return false;
  // Menu names are tried first, and an item can be chosen by name without its menu being open. A
  // name that is neither menu nor control throws in ControlOf.
  if (FindMenu(window->form->Layout(), name) != nullptr) {
    Deliver(*window, name);
    return true;
  }
  Control& control = ControlOf(*window, name);
  if (!Usable(*window, control)) return false;
  // Clicking a label, frame or picture leaves the focus where it was.
  if (TakesFocus(control.Kind())) window->focus = control.Name();
  if (control.Kind() == ControlKind::kOptionButton) SelectInGroup(*window, control);
  // State changes before Deliver, so the form's handler already reads the new value: 1 becomes 0,
  // anything else becomes 1.
  if (control.Kind() == ControlKind::kCheckBox) control.value = control.value == 1 ? 0 : 1;
  Deliver(*window, name);
  return true;
}

bool HeadlessPlatform::ClickTab(std::string_view windowName, std::string_view tabControl,
                                int page) {
  Window* window = Find(windowName);
  if (window == nullptr || !TakesInput(*window)) return false;
  Control& tabs = ControlOf(*window, tabControl);
  // With three tabs, pages 0 to 2 are accepted; any other changes nothing.
  if (!Usable(*window, tabs) || page < 0 ||
      page >= static_cast<int>(tabs.layout->settings.tabs.size()))
    return false;
  window->openMenu.clear();
  active_ = window->form;
  // A page change is not reported to the form, as no Click is delivered.
  tabs.value = page;
  window->focus = tabs.Name();
  RepairFocus(*window);
  return true;
}

// Typed line breaks become carriage return + line feed. A keystroke that no longer fits is
// refused; a paste is cut where the box is full.
void HeadlessPlatform::TypeInto(Control& box, std::string_view text, bool asOnePaste) {
  // Converted before measuring, so each line break counts as two units against the limit.
  std::string arriving = WithCrLfBreaks(text);
  int limit = box.layout->settings.maxLength;
  if (limit == 0) {
    box.text += arriving;
    return;
  }
  auto room = [&] {
    std::size_t used = Utf16Length(box.text);
    // Tested before subtracting, since an unsigned difference below zero would wrap to a huge
    // room.
    return used >= static_cast<std::size_t>(limit) ? 0 : limit - used;
  };
  if (asOnePaste) {
    // With a limit of 10 and 8 units used, at most 2 units of the paste are kept.
    box.text += FittingStart(arriving, room());
    return;
  }
  for (std::string_view rest = arriving; !rest.empty();) {
    std::string_view stroke = FirstCharacter(rest);
    // A refused stroke does not stop the rest: with one unit left, a two-unit stroke is dropped
    // but a later single letter still goes in.
    if (Utf16Length(stroke) <= room()) box.text += stroke;
    rest.remove_prefix(stroke.size());
  }
}

bool HeadlessPlatform::TypeOrPaste(std::string_view windowName, std::string_view textBox,
                                   std::string_view text, bool asOnePaste) {
  Window* window = Find(windowName);
  if (window == nullptr || !TakesInput(*window)) return false;
  Control& box = ControlOf(*window, textBox);
  // A control of another kind gives false, while a name the layout lacks has already thrown.
  if (box.Kind() != ControlKind::kTextBox || !Usable(*window, box)) return false;
  active_ = window->form;
  window->focus = box.Name();
  TypeInto(box, text, asOnePaste);
  return true;
}

bool HeadlessPlatform::Type(std::string_view window, std::string_view textBox,
                            std::string_view text) {
  return TypeOrPaste(window, textBox, text, false);
}

bool HeadlessPlatform::Paste(std::string_view window, std::string_view textBox,
                             std::string_view text) {
  return TypeOrPaste(window, textBox, text, true);
}

bool HeadlessPlatform::PressCloseBox(std::string_view windowName) {
  Window* window = Find(windowName);
  if (window == nullptr || !TakesInput(*window)) return false;
  // Destroys the Window, so the pointer is dead afterwards. For a modal window this is also what
  // lets its Show return.
  Unload(*window->form);
  return true;
}

bool HeadlessPlatform::Move(std::string_view windowName, float left, float top) {
  Window* window = Find(windowName);
  if (window == nullptr || !TakesInput(*window)) return false;
  window->left = left;
  window->top = top;
  return true;
}

bool HeadlessPlatform::AnswerMessageBox(std::int32_t button) {
  // Has to run as a posted task while ShowMessageBox waits; with no box open there is nothing to
  // answer.
  if (!boxOpen_) return false;
  boxAnswer_ = button;
  // Clearing the flag is what ends the wait in ShowMessageBox, which then returns the stored
  // button.
  boxOpen_ = false;
  return true;
}

// Alt with a letter: a tab page, then a menu of the menu bar, then a control's caption.
bool HeadlessPlatform::PressAccessKey(Window& window, char key) {
  for (Control& c : window.controls) {
    // Tabs that are hidden, disabled or blocked are passed over, so their letter is free for a
    // menu or another control.
    if (c.Kind() != ControlKind::kTabControl || !Usable(window, c)) continue;
    const auto& pages = c.layout->settings.tabs;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      if (AccessKey(pages[page]) != key) continue;
      c.value = static_cast<int>(page);
      window.focus = c.Name();
      // Needs the new page in place first, since it checks visibility against the tab control's
      // value.
      RepairFocus(window);
      return true;
    }
  }
  for (const MenuLayout& menu : window.form->Layout().menus) {
    // Only menus of the bar open this way; their items wait for a plain letter in Press.
    if (menu.parent.empty() && AccessKey(menu.caption) == key) {
      window.openMenu = menu.name;
      return true;
    }
  }
  for (Control& c : window.controls) {
    if (AccessKey(c.caption) == key && Usable(window, c)) {
      // Takes the same path as a mouse click. The handler may unload the window, so the loop must
      // not go on after it.
      Click(window.form->Name(), c.Name());
      return true;
    }
  }
  return false;
}

// Arrow keys move the selection through an option group, and the page through the tabs.
bool HeadlessPlatform::PressArrow(Window& window, int step) {
  if (window.focus.empty()) return false;
  Control& focused = ControlOf(window, window.focus);
  if (focused.Kind() == ControlKind::kTabControl) {
    int page = focused.value + step;
    // Pages stop at both ends, whereas the options below wrap around.
    if (page < 0 || page >= static_cast<int>(focused.layout->settings.tabs.size())) return false;
    focused.value = page;
    RepairFocus(window);
    return true;
  }
  if (focused.Kind() != ControlKind::kOptionButton) return false;
  std::vector<Control*> group;
  for (std::size_t i : OptionGroup(window.form->Layout(), IndexOf(window, focused))) {
    // Hidden and disabled options are left out, so the arrows step over them.
    if (Usable(window, window.controls[i])) group.push_back(&window.controls[i]);
  }
  auto at = std::ranges::find(group, &focused) - group.begin();
  auto count = static_cast<std::ptrdiff_t>(group.size());
  // C++ remainders keep the sign, hence the added count: from the first of three options, step -1
  // gives (-1 % 3 + 3) % 3 = 2, the last.
  Control& next = *group[((at + step) % count + count) % count];
  window.focus = next.Name();
  // Selected before Deliver, so the handler finds the new choice in place.
  SelectInGroup(window, next);
  Deliver(window, next.Name());
  return true;
}

bool HeadlessPlatform::Press(std::string_view key) {
  // No window is active while the message box is open, so keys do nothing then.
  Window* window = Active();
  if (window == nullptr) return false;
  if (key == "Tab" || key == "Shift+Tab") {
    window->openMenu.clear();
    MoveFocus(*window, key == "Tab");
    return true;
  }
  // Exactly one byte may follow the four characters of "Alt+"; a longer name falls through to the
  // error at the end.
  if (key.starts_with("Alt+") && key.size() == 5) {
    window->openMenu.clear();
    return PressAccessKey(*window, key[4]);
  }
  if (key == "Escape") {
    // Escape counts as handled only if it closed a menu; it never reaches the form.
    bool wasOpen = !window->openMenu.empty();
    window->openMenu.clear();
    return wasOpen;
  }
  if (key == "Enter") {
    if (!window->openMenu.empty() || window->focus.empty()) return false;
    Control& focused = ControlOf(*window, window->focus);
    // Enter acts only as a line break in a multi-line box; on a button it returns false and clicks
    // nothing.
    if (focused.Kind() != ControlKind::kTextBox || !focused.layout->settings.multiLine)
      return false;
    TypeInto(focused, "\n", false);
    return true;
  }
  // An open menu holds the arrow keys back, so the selection behind it cannot change.
  if (key == "Left" || key == "Up") return window->openMenu.empty() && PressArrow(*window, -1);
  if (key == "Right" || key == "Down") return window->openMenu.empty() && PressArrow(*window, 1);
  if (key.size() == 1 && !window->openMenu.empty()) {
    // Letters match in either case. The cast matters because toupper is undefined for negative
    // char values.
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    for (const MenuLayout& item : window->form->Layout().menus) {
      // Access letters may repeat between menus, so only items of the open one are compared.
      if (item.parent == window->openMenu && AccessKey(item.caption) == letter) {
        Deliver(*window, item.name);
        return true;
      }
    }
    return false;
  }
  if (key.size() == 1) return false;
  // A misspelt key name throws instead of returning false, so a test cannot mistake it for ignored
  // input.
  NoSuch("no such key", key);
}

// ---- What a user sees.

std::optional<HeadlessPlatform::ControlView> HeadlessPlatform::View(std::string_view windowName,
                                                                    std::string_view name) const {
  const Window* window = Find(windowName);
  if (window == nullptr) return std::nullopt;
  // An unknown control throws, while an unknown window gives no view. A window loaded but not yet
  // shown does give one, with visible false.
  const Control& c = ControlOf(*window, name);
  return ControlView{c.caption,
                     c.text,
                     c.value,
                     c.enabled,
                     OnScreen(*window, c),
                     AccessibleName(window->form->Layout(), *c.layout, c.caption),
                     c.markedDefault};
}

std::vector<std::string> HeadlessPlatform::OpenWindows() const {
  std::vector<std::string> names;
  for (const auto& w : windows_) {
    // Windows that are loaded but not shown are left out.
    if (w->shown) names.emplace_back(w->form->Name());
  }
  return names;
}

std::optional<HeadlessPlatform::Geometry> HeadlessPlatform::WindowGeometry(
    std::string_view windowName) const {
  const Window* window = Find(windowName);
  if (window == nullptr) return std::nullopt;
  // Left and top are 0 until the program or the user moves the window.
  return Geometry{window->left, window->top, Width(*window->form), Height(*window->form)};
}

std::string HeadlessPlatform::Focus() const {
  const Window* window = Active();
  // A message box or the end of the program also gives an empty result, since no window is active
  // then.
  if (window == nullptr || window->focus.empty()) return "";
  return std::string(window->form->Name()) + "." + window->focus;
}

std::string HeadlessPlatform::OpenMenu() const {
  const Window* window = Active();
  return window ? window->openMenu : "";
}

}  // namespace promptcraft::platform
