#include "platform/qt/qt_message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QVariant>
#include <array>
#include <vector>

namespace promptcraft::platform::qt {
namespace {

constexpr std::int32_t kIconMask = 0x70;
constexpr std::int32_t kButtonsMask = 0x0F;
constexpr std::int32_t kDefaultMask = 0x300;
constexpr std::int32_t kSystemModal = 0x1000;

QMessageBox::Icon IconOf(std::int32_t style) {
  switch (style & kIconMask) {
    case 0x10:
      return QMessageBox::Critical;
    case 0x20:
      return QMessageBox::Question;
    case 0x30:
      return QMessageBox::Warning;
    case 0x40:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

using Button = QMessageBox::StandardButton;

// The button sets, left to right, as the style value numbers them.
std::vector<Button> ButtonsOf(std::int32_t style) {
  switch (style & kButtonsMask) {
    case 1:
      return {QMessageBox::Ok, QMessageBox::Cancel};
    case 2:
      return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case 3:
      return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case 4:
      return {QMessageBox::Yes, QMessageBox::No};
    case 5:
      return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
      return {QMessageBox::Ok};
  }
}

// The answer numbers a message box gives for its buttons.
std::int32_t AnswerOf(Button button) {
  switch (button) {
    case QMessageBox::Ok:
      return 1;
    case QMessageBox::Cancel:
      return 2;
    case QMessageBox::Abort:
      return 3;
    case QMessageBox::Retry:
      return 4;
    case QMessageBox::Ignore:
      return 5;
    case QMessageBox::Yes:
      return 6;
    case QMessageBox::No:
      return 7;
    default:
      return 0;
  }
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
  box.setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  box.setTextFormat(Qt::PlainText);
  std::string lines = WithLineFeedBreaks(prompt);
  box.setText(QString::fromUtf8(lines.data(), static_cast<qsizetype>(lines.size())));
  std::vector<Button> buttons = ButtonsOf(style);
  QMessageBox::StandardButtons set;
  for (Button b : buttons) set |= b;
  box.setStandardButtons(set);
  std::size_t defaultIndex = static_cast<std::size_t>((style & kDefaultMask) >> 8);
  box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
  // A system-modal box is the nearest the desktop offers: modal to the program, above all else.
  box.setWindowModality(Qt::ApplicationModal);
  if (style & kSystemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // What the program asked for, for those who look at the box from outside.
  box.setProperty("prompt", QByteArray(prompt.data(), static_cast<qsizetype>(prompt.size())));
  box.setProperty("style", style);
  box.exec();
  return AnswerOf(box.standardButton(box.clickedButton()));
}

}  // namespace promptcraft::platform::qt
