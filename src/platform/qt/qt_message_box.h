// The message box, shown as the style value asks: icon, buttons, default button and modality.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace promptcraft::platform::qt {

// Waits until a button closes the box, and gives that button's answer number.
std::int32_t RunMessageBox(std::string_view prompt, std::int32_t style, std::string_view title);

// Carriage return + line feed, carriage return alone and line feed alone each break the line.
std::string WithLineFeedBreaks(std::string_view prompt);

}  // namespace promptcraft::platform::qt
