// What the in-memory backend keeps of each loaded window and its controls, shared by the
// platform's calls and the user's input.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace promptcraft::platform {

struct HeadlessPlatform::Control {
  const ControlLayout* layout;
  std::string caption;
  std::string text;
  int value;
  bool enabled;
  bool visible;
  bool markedDefault = false;

  ControlKind Kind() const { return layout->kind; }
  std::string_view Name() const { return layout->name; }
};

struct HeadlessPlatform::Window {
  Form* form;
  std::vector<Control> controls;  // in layout order
  float left = 0;
  float top = 0;
  bool shown = false;
  std::string focus;
  std::string openMenu;
};

}  // namespace promptcraft::platform
