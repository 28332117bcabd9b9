#include "platform/layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace promptcraft::platform {

const ControlLayout* FindControl(const WindowLayout& window, std::string_view name) {
  auto it = std::find_if(window.controls.begin(), window.controls.end(),
                         [&](const ControlLayout& c) { return c.name == name; });
  return it == window.controls.end() ? nullptr : &*it;
}

const MenuLayout* FindMenu(const WindowLayout& window, std::string_view name) {
  auto it = std::find_if(window.menus.begin(), window.menus.end(),
                         [&](const MenuLayout& m) { return m.name == name; });
  return it == window.menus.end() ? nullptr : &*it;
}

bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::kTabControl:
    case ControlKind::kOptionButton:
    case ControlKind::kCheckBox:
    case ControlKind::kTextBox:
    case ControlKind::kCommandButton:
      return true;
    default:
      return false;
  }
}

void NoSuch(std::string_view what, std::string_view name) {
  throw std::logic_error(std::string(what) + ": " + std::string(name));
}

}  // namespace promptcraft::platform
