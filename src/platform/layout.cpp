/*
 * Answers questions about a window's layout table by scanning its rows, and changes nothing.
 * Results are pointers into the table or row numbers, which the headless backend uses directly as
 * indexes into its own controls. FindControl and FindMenu return null for an unknown name, while
 * ControlIndex throws through NoSuch.
 */
#include "platform/layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/text.h"

namespace promptcraft::platform {

const ControlLayout* FindControl(const WindowLayout& window, std::string_view name) {
  auto it = std::find_if(window.controls.begin(), window.controls.end(),
                         [&](const ControlLayout& c) { return c.name == name; });
  // Points into the table itself, so it lives as long as the table does.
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

std::size_t ControlIndex(const WindowLayout& window, std::string_view name) {
  const ControlLayout* control = FindControl(window, name);
  // NoSuch never returns, so the subtraction below always has a real row.
  if (control == nullptr) NoSuch("no such control", name);
  return static_cast<std::size_t>(control - window.controls.data());
}

std::vector<std::size_t> TabOrder(const WindowLayout& window) {
  std::vector<std::size_t> order(window.controls.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stability keeps equal indexes in row order: tab indexes 2, 0, 0 give rows 1, 2, 0.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return window.controls[a].tabIndex < window.controls[b].tabIndex;
  });
  return order;
}

std::optional<std::size_t> FirstTabStop(const WindowLayout& window) {
  for (std::size_t i : TabOrder(window)) {
    if (TakesFocus(window.controls[i].kind) && window.controls[i].tabStop) return i;
  }
  return std::nullopt;
}

std::vector<std::size_t> OptionGroup(const WindowLayout& window, std::size_t option) {
  // The row number is not range-checked here, so it must come from this same layout.
  const Container& home = window.controls[option].container;
  std::vector<std::size_t> group;
  for (std::size_t i = 0; i < window.controls.size(); ++i) {
    const ControlLayout& c = window.controls[i];
    // Page and name must both match: options on pages 0 and 1 of one tab control form two groups.
    if (c.kind == ControlKind::kOptionButton && c.container.control == home.control &&
        c.container.page == home.page)
      group.push_back(i);
  }
  return group;
}

std::string AccessibleName(const WindowLayout& window, const ControlLayout& control,
                           std::string_view caption) {
  // The caption passed in is the current one, which may differ from the row's; a label's text
  // comes from the table.
  if (!caption.empty()) return WithoutAccessKeys(caption);
  if (!control.settings.labelledBy.empty()) {
    return WithoutAccessKeys(
        window.controls[ControlIndex(window, control.settings.labelledBy)].caption);
  }
  return std::string(control.settings.accessibleName);
}

void NoSuch(std::string_view what, std::string_view name) {
  throw std::logic_error(std::string(what) + ": " + std::string(name));
}

}  // namespace promptcraft::platform
