// The message box follows the style value as the Windows box does: the buttons in its order, the
// default by position, Escape only where there is a Cancel or OK alone, the program's own icons,
// and never bigger than the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "art/pictures.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_test_access.h"
#include "qt_driver.h"

namespace promptcraft::platform::qt {
namespace {

// Far longer than a box takes to open and close.
constexpr int kPatienceMs = 10000;

// Closes the modal box without a button, so that a test that failed goes on.
void Abandon() {
  if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(0);
}

// Shows the box, acts on it once it is on the screen (looks, presses a button or a key), and
// gives the answer. A box that is not seen, or that the action does not close, fails the test.
std::int32_t ShowAndAct(std::string_view prompt, std::int32_t style, std::string_view title,
                        const std::function<void(QDialog&)>& act) {
  testing::EnsureApplication();
  SetMessageBoxIcons({.critical = art::Critical,
                      .question = art::Question,
                      .exclamation = art::Exclamation,
                      .information = art::Information});
  QTimer::singleShot(0, [&] {
    QDialog* box = nullptr;
    if (!QTest::qWaitFor([&] { return (box = ShownMessageBox()) != nullptr; }, kPatienceMs) ||
        !QTest::qWaitForWindowExposed(box)) {
      ADD_FAILURE() << "no message box was seen";
      Abandon();
      return;
    }
    act(*box);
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

std::vector<QString> CaptionsLeftToRight(const QDialog& box) {
  std::vector<QPushButton*> buttons;
  for (QPushButton* b : box.findChildren<QPushButton*>()) buttons.push_back(b);
  std::ranges::sort(buttons, {}, [](QPushButton* b) { return b->mapToGlobal(QPoint()).x(); });
  std::vector<QString> captions;
  for (QPushButton* b : buttons) captions.push_back(b->text());
  return captions;
}

struct Set {
  std::int32_t style;
  std::vector<QString> captions;  // left to right
  std::int32_t escape;            // what Escape answers; 0: the box stays open
};

void PrintTo(const Set& s, std::ostream* out) { *out << s.style; }

class ButtonSet : public ::testing::TestWithParam<Set> {};

// Each default position, each button pressed, and Escape.
TEST_P(ButtonSet, InTheOrderOfTheStyleWithTheDefaultByPosition) {
  const Set& s = GetParam();
  const std::int32_t answers[][3] = {{1}, {1, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7}, {4, 2}};
  for (std::size_t position = 0; position < s.captions.size(); ++position) {
    std::int32_t style = s.style | static_cast<std::int32_t>(position << 8);
    std::int32_t expected = answers[s.style & 0xF][position];
    std::int32_t answer = ShowAndAct("prompt", style, "title", [&](QDialog& box) {
      EXPECT_EQ(CaptionsLeftToRight(box), s.captions);
      auto* focused = qobject_cast<QPushButton*>(box.focusWidget());
      ASSERT_NE(focused, nullptr);
      EXPECT_TRUE(focused->isDefault());
      for (QPushButton* b : box.findChildren<QPushButton*>()) EXPECT_TRUE(b->icon().isNull());
      EXPECT_EQ(StyleShownBy(box), style) << "as the test driver reads it back";
      QTest::keyClick(&box, Qt::Key_Return);  // presses the default button
    });
    EXPECT_EQ(answer, expected) << "default at " << position;
  }
  bool stayed = false;
  std::int32_t answer = ShowAndAct("prompt", s.style, "title", [&](QDialog& box) {
    QTest::keyClick(&box, Qt::Key_Escape);
    box.close();  // the close box does as Escape does
    stayed = box.isVisible();
    if (stayed) box.done(-1);
  });
  EXPECT_EQ(stayed, s.escape == 0);
  EXPECT_EQ(answer, s.escape == 0 ? -1 : s.escape);
}

INSTANTIATE_TEST_SUITE_P(Sets, ButtonSet,
                         ::testing::Values(Set{64, {"OK"}, 1}, Set{16 + 1, {"OK", "Cancel"}, 2},
                                           Set{48 + 2, {"&Abort", "&Retry", "&Ignore"}, 0},
                                           Set{32 + 3, {"&Yes", "&No", "Cancel"}, 2},
                                           Set{32 + 4 + 4096, {"&Yes", "&No"}, 0},
                                           Set{64 + 5, {"&Retry", "Cancel"}, 2}),
                         [](const auto& info) {
                           return "Style" + std::to_string(info.param.style);
                         });

TEST(MessageBox, ShowsTheIconFramesPicturesAndAnEmptyTitle) {
  ShowAndAct("Keep\r\n\nSure \"q\"", 48, "", [](QDialog& box) {
    EXPECT_EQ(PromptOf(box), "Keep\n\nSure \"q\"");
    EXPECT_EQ(box.windowTitle(), "");
    EXPECT_EQ(box.windowHandle()->title(), "");
    auto* icon = box.findChild<QLabel*>("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().toImage(), PixmapOf(art::Exclamation(), box.font()).toImage());
    box.done(1);
  });
  EXPECT_EQ(WithLineFeedBreaks("a\rb\nc\r\nd"), "a\nb\nc\nd");
}

// Very long lines and very many of them: the box stays on the screen with its buttons, and the
// prompt is cut off.
TEST(MessageBox, NeverGrowsPastTheScreen) {
  std::string wide(100000, 'W');
  std::string tall;
  for (int line = 0; line < 5000; ++line) tall += "line " + std::to_string(line) + "\r\n";
  for (const std::string& prompt : {wide, tall, wide + "\r\n" + tall}) {
    ShowAndAct(prompt, 64, "t", [&](QDialog& box) {
      QRect screen = box.screen()->availableGeometry();
      EXPECT_TRUE(screen.contains(box.frameGeometry())) << prompt.size();
      QPushButton* ok = ButtonOfAnswer(box, 1);
      ASSERT_NE(ok, nullptr);
      EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint()), ok->size())));
      EXPECT_EQ(PromptOf(box).size(), static_cast<qsizetype>(WithLineFeedBreaks(prompt).size()));
      QTest::keyClick(&box, Qt::Key_Return);
    });
  }
}

}  // namespace
}  // namespace promptcraft::platform::qt
