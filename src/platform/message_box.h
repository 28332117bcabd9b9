// What a backend that draws the message box itself reads from the style value: the buttons in
// the order Windows shows them, the default one by position, what Escape and the close box answer,
// the icon, and whether the box stays above every window.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/layout.h"

namespace promptcraft::platform {

// The numbers the buttons answer with.
inline constexpr std::int32_t kAnswerOk = 1;
inline constexpr std::int32_t kAnswerCancel = 2;
inline constexpr std::int32_t kAnswerAbort = 3;
inline constexpr std::int32_t kAnswerRetry = 4;
inline constexpr std::int32_t kAnswerIgnore = 5;
inline constexpr std::int32_t kAnswerYes = 6;
inline constexpr std::int32_t kAnswerNo = 7;

// The pictures of a message box's four icons.
struct MessageBoxIcons {
  PictureSource critical = nullptr;
  PictureSource question = nullptr;
  PictureSource exclamation = nullptr;
  PictureSource information = nullptr;
};

// The button sets, numbered as the style value numbers them.
inline constexpr std::int32_t kButtonSetCount = 6;

// The answers of the style's buttons, left to right; an unknown set shows OK alone.
std::span<const std::int32_t> ButtonAnswers(std::int32_t style);
// Where the default button stands among them: the first when the style names one past the last.
std::size_t DefaultButtonAt(std::int32_t style);
// Cancel where the set has it, OK when it stands alone, and 0 (nothing) otherwise.
std::int32_t EscapeAnswer(std::int32_t style);
// "&" marks the access key.
std::string_view AnswerCaption(std::int32_t answer);
// The style's icon among the given pictures, and what a screen reader calls it; none when the
// style asks for no icon.
PictureSource MessageBoxIcon(std::int32_t style, const MessageBoxIcons& icons);
std::string_view MessageBoxIconName(std::int32_t style);
// System modal: above every other window, where the desktop allows it.
inline constexpr std::int32_t kSystemModal = 0x1000;
bool StaysOnTop(std::int32_t style);

}  // namespace promptcraft::platform
