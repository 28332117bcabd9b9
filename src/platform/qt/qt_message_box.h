// The message box, shown as the style value asks: icon, buttons, default button and modality.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace promptcraft::platform::qt {

// The pictures the box shows for the style's icons, kept for every box after.
void SetMessageBoxIcons(const MessageBoxIcons& icons);

// Waits until a button closes the box, and gives that button's answer number.
std::int32_t RunMessageBox(std::string_view prompt, std::int32_t style, std::string_view title);

// Carriage return + line feed, carriage return alone and line feed alone each break the line.
std::string WithLineFeedBreaks(std::string_view prompt);

}  // namespace promptcraft::platform::qt
