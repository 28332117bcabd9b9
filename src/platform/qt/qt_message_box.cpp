#include "platform/qt/qt_message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_test_access.h"

namespace promptcraft::platform::qt {
namespace {

constexpr std::int32_t kIconMask = 0x70;
constexpr std::int32_t kButtonsMask = 0x0F;
constexpr std::int32_t kDefaultMask = 0x300;
constexpr std::int32_t kSystemModal = 0x1000;

// The icons as the style value numbers them.
struct IconRow {
  std::int32_t style;
  QMessageBox::Icon icon;
};
constexpr IconRow kIcons[] = {
    {0x10, QMessageBox::Critical},
    {0x20, QMessageBox::Question},
    {0x30, QMessageBox::Warning},
    {0x40, QMessageBox::Information},
};

QMessageBox::Icon IconOf(std::int32_t style) {
  for (const IconRow& row : kIcons) {
    if (row.style == (style & kIconMask)) return row.icon;
  }
  return QMessageBox::NoIcon;
}

using Button = QMessageBox::StandardButton;

// The button sets, left to right, as the style value numbers them.
const std::vector<Button> kButtonSets[] = {
    {QMessageBox::Ok},
    {QMessageBox::Ok, QMessageBox::Cancel},
    {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
    {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
    {QMessageBox::Yes, QMessageBox::No},
    {QMessageBox::Retry, QMessageBox::Cancel},
};

const std::vector<Button>& ButtonsOf(std::int32_t style) {
  auto set = static_cast<std::size_t>(style & kButtonsMask);
  return set < std::size(kButtonSets) ? kButtonSets[set] : kButtonSets[0];
}

// The answer numbers a message box gives for its buttons.
struct AnswerRow {
  Button button;
  std::int32_t answer;
};
constexpr AnswerRow kAnswers[] = {
    {QMessageBox::Ok, 1},    {QMessageBox::Cancel, 2}, {QMessageBox::Abort, 3},
    {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}, {QMessageBox::Yes, 6},
    {QMessageBox::No, 7},
};

std::int32_t AnswerOf(Button button) {
  for (const AnswerRow& row : kAnswers) {
    if (row.button == button) return row.answer;
  }
  return 0;
}

}  // namespace

std::string WithLineFeedBreaks(std::string_view prompt) {
  std::string out;
  out.reserve(prompt.size());
  for (std::size_t at = 0; at < prompt.size(); ++at) {
    if (prompt[at] != '\r') {
      out += prompt[at];
      continue;
    }
    out += '\n';
    if (at + 1 < prompt.size() && prompt[at + 1] == '\n') ++at;
  }
  return out;
}

std::int32_t RunMessageBox(std::string_view prompt, std::int32_t style, std::string_view title) {
  QMessageBox box;
  box.setIcon(IconOf(style));
  box.setWindowTitle(ToQString(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(WithLineFeedBreaks(prompt)));
  const std::vector<Button>& buttons = ButtonsOf(style);
  QMessageBox::StandardButtons set;
  for (Button b : buttons) set |= b;
  box.setStandardButtons(set);
  std::size_t defaultIndex = static_cast<std::size_t>((style & kDefaultMask) >> 8);
  box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
  // A system-modal box is the nearest the desktop offers: modal to the program, above all else.
  box.setWindowModality(Qt::ApplicationModal);
  if (style & kSystemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
  return AnswerOf(box.standardButton(box.clickedButton()));
}

// ---- For the test driver.

QMessageBox::StandardButton ButtonOfAnswer(std::int32_t answer) {
  for (const AnswerRow& row : kAnswers) {
    if (row.answer == answer) return row.button;
  }
  return QMessageBox::NoButton;
}

std::int32_t StyleShownBy(const QMessageBox& box) {
  std::int32_t style = 0;
  for (const IconRow& row : kIcons) {
    if (row.icon == box.icon()) style |= row.style;
  }
  for (std::size_t set = 0; set < std::size(kButtonSets); ++set) {
    QMessageBox::StandardButtons buttons;
    for (Button b : kButtonSets[set]) buttons |= b;
    if (buttons != box.standardButtons()) continue;
    style |= static_cast<std::int32_t>(set);
    for (std::size_t at = 0; at < kButtonSets[set].size(); ++at) {
      if (box.button(kButtonSets[set][at]) == box.defaultButton())
        style |= static_cast<std::int32_t>(at) << 8;
    }
  }
  if (box.windowFlags() & Qt::WindowStaysOnTopHint) style |= kSystemModal;
  return style;
}

}  // namespace promptcraft::platform::qt
