// What the layout tables decide about focus, groups and names, read the way this backend needs
// it: which control a window first focuses, the order of the Tab key, which options form a group
// and which control a name stands for.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/layout.h"

namespace promptcraft::platform::win32 {

// The index of the named control; a name the layout lacks is a fault of the caller.
std::size_t ControlIndex(const WindowLayout& window, std::string_view name);

// The controls of one container, by index, in the order of the Tab key. A frame holds no tab
// stop; its options come first, in the layout's top-to-bottom order, as one group for the arrow
// keys. Elsewhere the tab index decides.
std::vector<std::size_t> TabOrder(const WindowLayout& window, const Container& container);

// The control the window opens with the focus on: the first place of its tab order that takes it.
std::optional<std::size_t> FirstTabStop(const WindowLayout& window);

// The options of one frame, or one page, form one group; selecting one clears the others.
bool InOneOptionGroup(const ControlLayout& a, const ControlLayout& b);

}  // namespace promptcraft::platform::win32
