// The code behind a window: its layout, its load handler and its click handlers. A backend builds
// the window from Layout() and calls Form_Load and Click as the user works.
#pragma once

#include <span>
#include <string_view>

#include "platform/layout.h"

namespace promptcraft::platform {

class Form {
 public:
  explicit Form(const WindowLayout& layout) : layout_(layout) {}
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const WindowLayout& Layout() const { return layout_; }
  std::string_view Name() const { return layout_.name; }

  // Runs while the window loads, before the load returns.
  virtual void Form_Load() {}
  // A click on a control or menu item; one without a handler ignores it.
  virtual void Click(std::string_view control) = 0;

 private:
  const WindowLayout& layout_;
};

// Wires click events to handlers in one table per window:
//   {"cmdOK", &MyWindow::cmdOK_Click}, ...
template <class Window>
struct ClickBinding {
  std::string_view control;
  void (Window::*handler)();
};

template <class Window>
void DispatchClick(Window& window, std::span<const ClickBinding<Window>> bindings,
                   std::string_view control) {
  for (const auto& binding : bindings) {
    if (binding.control == control) {
      (window.*binding.handler)();
      return;
    }
  }
}

}  // namespace promptcraft::platform
