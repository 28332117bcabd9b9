/*
 * Answers questions of focus and grouping from the layout tables alone, touching no window.
 * Controls are named by their index in `window.controls`, the order in which Load also fills a
 * window's own controls, so an index serves both.
 */
#include "platform/win32/win32_layout_rules.h"

#include <algorithm>

namespace promptcraft::platform::win32 {

std::size_t ControlIndex(const WindowLayout& window, std::string_view name) {
  const ControlLayout* control = FindControl(window, name);
  if (control == nullptr) NoSuch("no such control", name);
  // Pointer subtraction holds only because FindControl points into this same array; NoSuch does
  // not return, so null never gets here.
  return static_cast<std::size_t>(control - window.controls.data());
}

std::vector<std::size_t> TabOrder(const WindowLayout& window, const Container& container) {
  std::vector<std::size_t> children;
  for (std::size_t i = 0; i < window.controls.size(); ++i) {
    const Container& c = window.controls[i].container;
    if (c.control == container.control && c.page == container.page) children.push_back(i);
  }
  const ControlLayout* parent =
      container.control.empty() ? nullptr : FindControl(window, container.control);
  if (parent != nullptr && parent->kind == ControlKind::kFrame) {
    // Tab indexes are not consulted in a frame: a label, option A and option B, in table order,
    // become A, B, label.
    std::ranges::stable_partition(children, [&](std::size_t i) {
      return window.controls[i].kind == ControlKind::kOptionButton;
    });
  } else {
    std::ranges::stable_sort(children, {},
                             [&](std::size_t i) { return window.controls[i].tabIndex; });
  }
  return children;
}

std::optional<std::size_t> FirstTabStop(const WindowLayout& window) {
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < window.controls.size(); ++i) {
    const ControlLayout& c = window.controls[i];
    if (!TakesFocus(c.kind) || !c.tabStop) continue;
    // Strictly less, so of equal tab indexes the earlier in the table wins.
    if (!first || c.tabIndex < window.controls[*first].tabIndex) first = i;
  }
  return first;
}

bool InOneOptionGroup(const ControlLayout& a, const ControlLayout& b) {
  return a.kind == ControlKind::kOptionButton && b.kind == ControlKind::kOptionButton &&
         a.container.control == b.container.control && a.container.page == b.container.page;
}

}  // namespace promptcraft::platform::win32
