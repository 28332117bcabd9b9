#include "platform/layout.h"

#include <algorithm>

namespace promptcraft::platform {

const ControlLayout* FindControl(const WindowLayout& window, std::string_view name) {
  auto it = std::ranges::find(window.controls, name, &ControlLayout::name);
  return it == window.controls.end() ? nullptr : &*it;
}

const MenuLayout* FindMenu(const WindowLayout& window, std::string_view name) {
  auto it = std::ranges::find(window.menus, name, &MenuLayout::name);
  return it == window.menus.end() ? nullptr : &*it;
}

}  // namespace promptcraft::platform
