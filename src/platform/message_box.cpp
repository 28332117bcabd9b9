/*
 * Reads a message box style value as a packed integer: each function masks out its own bits and
 * maps them to buttons, an icon or a flag. ButtonAnswers is the base for the button questions,
 * since DefaultButtonAt and EscapeAnswer both check their result against the set it returns.
 * Nothing is stored between calls, so they can be made in any order.
 */
#include "platform/message_box.h"

#include <algorithm>
#include <array>

namespace promptcraft::platform {
namespace {

// The fields don't overlap, so one value carries them all: 0x124 is set 4 (Yes, No), icon 0x20 and
// default position 1.
constexpr std::int32_t kButtonsMask = 0x0F;
constexpr std::int32_t kIconMask = 0x70;
constexpr std::int32_t kDefaultMask = 0x300;

constexpr std::array<std::int32_t, 1> kOkOnly = {kAnswerOk};
constexpr std::array<std::int32_t, 2> kOkCancel = {kAnswerOk, kAnswerCancel};
constexpr std::array<std::int32_t, 3> kAbortRetryIgnore = {kAnswerAbort, kAnswerRetry,
                                                           kAnswerIgnore};
constexpr std::array<std::int32_t, 3> kYesNoCancel = {kAnswerYes, kAnswerNo, kAnswerCancel};
constexpr std::array<std::int32_t, 2> kYesNo = {kAnswerYes, kAnswerNo};
constexpr std::array<std::int32_t, 2> kRetryCancel = {kAnswerRetry, kAnswerCancel};

// The position here is the set number in the style's low four bits, so reordering the entries
// changes which buttons a style shows.
constexpr std::array<std::span<const std::int32_t>, kButtonSetCount> kButtonSets = {
    kOkOnly, kOkCancel, kAbortRetryIgnore, kYesNoCancel, kYesNo, kRetryCancel};

}  // namespace

std::span<const std::int32_t> ButtonAnswers(std::int32_t style) {
  const auto set = static_cast<std::size_t>(style & kButtonsMask);
  return set < kButtonSets.size() ? kButtonSets[set] : kButtonSets[0];
}

std::size_t DefaultButtonAt(std::int32_t style) {
  const auto at = static_cast<std::size_t>((style & kDefaultMask) >> 8);
  // The limit depends on the set: 0x201 asks for position 2, but OK and Cancel fill only 0 and 1,
  // so the first button is taken.
  return at < ButtonAnswers(style).size() ? at : 0;
}

std::int32_t EscapeAnswer(std::int32_t style) {
  const auto answers = ButtonAnswers(style);
  if (std::find(answers.begin(), answers.end(), kAnswerCancel) != answers.end()) {
    return kAnswerCancel;
  }
  // Yes/No and Abort/Retry/Ignore end up at 0, as no button of theirs means backing out.
  return answers.size() == 1 ? answers.front() : 0;
}

std::string_view AnswerCaption(std::int32_t answer) {
  switch (answer) {
    case kAnswerOk:
      return "OK";
    case kAnswerCancel:
      return "Cancel";
    case kAnswerAbort:
      return "&Abort";
    case kAnswerRetry:
      return "&Retry";
    case kAnswerIgnore:
      return "&Ignore";
    case kAnswerYes:
      return "&Yes";
    case kAnswerNo:
      return "&No";
  }
  return {};
}

PictureSource MessageBoxIcon(std::int32_t style, const MessageBoxIcons& icons) {
  switch (style & kIconMask) {
    case 0x10:
      return icons.critical;
    case 0x20:
      return icons.question;
    case 0x30:
      return icons.exclamation;
    case 0x40:
      return icons.information;
  }
  return nullptr;
}

std::string_view MessageBoxIconName(std::int32_t style) {
  switch (style & kIconMask) {
    case 0x10:
      return "Critical";
    case 0x20:
      return "Question";
    case 0x30:
      return "Exclamation";
    case 0x40:
      return "Information";
  }
  return {};
}

bool StaysOnTop(std::int32_t style) { return (style & kSystemModal) != 0; }

}  // namespace promptcraft::platform
