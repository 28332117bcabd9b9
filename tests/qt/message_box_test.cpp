// The message box follows the style value: icon, buttons, default button and modality.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_test_access.h"
#include "qt_driver.h"

namespace promptcraft::platform::qt {
namespace {

QMessageBox* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  }
  return nullptr;
}

// Far longer than a box takes to open and close.
constexpr int kPatienceMs = 10000;

// Closes the modal box without a button, so that a test that failed goes on.
void Abandon() {
  if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(0);
}

// Shows the box, looks at it once it is on the screen, then presses `answer`. A box that is
// not seen, or that its button does not close, fails the test.
std::int32_t ShowAndLook(std::string_view prompt, std::int32_t style, std::string_view title,
                         QMessageBox::StandardButton answer,
                         const std::function<void(QMessageBox&)>& look) {
  testing::EnsureApplication();
  QTimer::singleShot(0, [&] {
    QMessageBox* box = nullptr;
    if (!QTest::qWaitFor([&] { return (box = OpenBox()) != nullptr; }, kPatienceMs)) {
      ADD_FAILURE() << "no message box was seen";
      Abandon();
      return;
    }
    look(*box);
    if (box->button(answer) == nullptr) {
      ADD_FAILURE() << "the box has no button " << answer;
      Abandon();
      return;
    }
    box->button(answer)->click();
  });
  QTimer stuck;
  stuck.setSingleShot(true);
  QObject::connect(&stuck, &QTimer::timeout, [] {
    ADD_FAILURE() << "the message box was still open after " << kPatienceMs << " ms";
    Abandon();
  });
  stuck.start(2 * kPatienceMs);
  return RunMessageBox(prompt, style, title);
}

struct Style {
  std::int32_t style;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton;
};

void PrintTo(const Style& s, std::ostream* out) { *out << s.style; }

class MessageBoxStyleTest : public ::testing::TestWithParam<Style> {};

TEST_P(MessageBoxStyleTest, ShowsTheIconButtonsAndDefaultOfTheStyle) {
  const Style& s = GetParam();
  ShowAndLook("prompt", s.style, "title", s.defaultButton, [&](QMessageBox& box) {
    EXPECT_EQ(box.icon(), s.icon);
    EXPECT_EQ(box.standardButtons(), s.buttons);
    EXPECT_EQ(box.defaultButton(), box.button(s.defaultButton));
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ((box.windowFlags() & Qt::WindowStaysOnTopHint) != 0, (s.style & 4096) != 0);
    EXPECT_EQ(StyleShownBy(box), s.style) << "as the test driver reads it back";
  });
}

using B = QMessageBox;
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxStyleTest,
    ::testing::Values(Style{64, B::Information, B::Ok, B::Ok},
                      Style{16 + 1 + 256, B::Critical, B::Ok | B::Cancel, B::Cancel},
                      Style{48 + 2 + 512, B::Warning, B::Abort | B::Retry | B::Ignore, B::Ignore},
                      Style{32 + 3 + 256, B::Question, B::Yes | B::No | B::Cancel, B::No},
                      Style{32 + 4 + 4096, B::Question, B::Yes | B::No, B::Yes},
                      Style{64 + 5 + 4096 + 256, B::Information, B::Retry | B::Cancel, B::Cancel}),
    [](const auto& info) { return "Style" + std::to_string(info.param.style); });

TEST(MessageBox, GivesTheAnswerOfThePressedButton) {
  struct Case {
    std::int32_t style;
    QMessageBox::StandardButton pressed;
    std::int32_t answer;
  } cases[] = {{0, B::Ok, 1},     {1, B::Cancel, 2}, {2, B::Abort, 3}, {2, B::Retry, 4},
               {2, B::Ignore, 5}, {4, B::Yes, 6},    {4, B::No, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(ShowAndLook("p", c.style, "t", c.pressed, [](QMessageBox&) {}), c.answer) << c.style;
  }
}

TEST(MessageBox, BreaksLinesAsTheDesktopOfItsUsersDoes) {
  EXPECT_EQ(WithLineFeedBreaks("one\r\n\ntwo"), "one\n\ntwo");  // one blank line
  EXPECT_EQ(WithLineFeedBreaks("a\rb\nc\r\nd"), "a\nb\nc\nd");
  ShowAndLook("Keep\r\n\nSure \"q\"", 64, "", B::Ok, [](QMessageBox& box) {
    EXPECT_EQ(box.text(), "Keep\n\nSure \"q\"");
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_EQ(box.windowTitle(), "");
  });
}

}  // namespace
}  // namespace promptcraft::platform::qt
