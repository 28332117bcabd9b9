// Long runs on the real widgets leave memory where the first rounds left it, and the largest
// texts come through whole.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTimer>
#include <fstream>

#include "platform/qt/qt_test_access.h"
#include "qt_driver.h"

namespace promptcraft::testing {
namespace {

// Resident memory, from the kernel's own count.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Lets the widgets that closing left to the event loop be deleted.
void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Leaves every message box the next command shows, as a user presses OK.
void AnswerEveryBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = platform::qt::ShownMessageBox(); box == w) box->done(1);
  }
}

class LongRun : public ProgramOnScreen {
 protected:
  // Memory after `rounds` runs of `round`, against what it was after the first tenth of them.
  void ExpectFlat(int rounds, const std::function<void()>& round) {
    for (int i = 0; i < rounds / 10; ++i) round();
    Settle();
    long early = ResidentKiB();
    for (int i = rounds / 10; i < rounds; ++i) round();
    Settle();
    EXPECT_LE(ResidentKiB() - early, kMarginKiB) << "from " << early << " KiB";
  }

  void SetText(const char* box, const std::string& text) {
    QtDriver::FindWindow("frmMain")->findChild<QPlainTextEdit*>(box)->setPlainText(
        QString::fromStdString(text));
  }

  // Allocators keep some of what they were given; a leak of a window or a text a round would
  // pass this many times over in 1000 rounds.
  static constexpr long kMarginKiB = 2048;
};

class Endurance : public LongRun {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory aside, so memory is measured "
                    "in the plain build";
#endif
    LongRun::SetUp();
  }
};

TEST_F(Endurance, OpeningAndClosingAboutAThousandTimes) {
  ExpectFlat(1000, [&] {
    app.frmMain.mnuHlpAbout_Click();
    app.frmAbout.Command1_Click();
    QTimer::singleShot(0, [&] { app.frmAbout.Command1_Click(); });
    app.frmMain.Command2_Click();  // modal: returns once the timer has closed it
    Settle();
  });
}

// A text of words, as a message is, so that the box can lay it out in lines.
std::string Words(std::size_t size, char letter) {
  std::string text(size, letter);
  for (std::size_t i = 9; i < size; i += 10) text[i] = ' ';
  return text;
}

TEST_F(Endurance, CopyAThousandTimesWithLargeTexts) {
  SetText("txtMsg1", Words(64 * 1024, 'a'));
  SetText("txtMsg2", Words(16 * 1024, 'b'));
  ExpectFlat(1000, [&] {
    app.frmMain.cmdCopy_Click();
    Settle();
  });
}

// Long enough to fill the box; laying out more takes the box longer than a user would wait.
TEST_F(Endurance, ShowAThousandTimesWithLongTexts) {
  SetText("txtMsg1", Words(2 * 1024, 'a'));
  SetText("txtMsg2", Words(1024, 'b'));
  ExpectFlat(1000, [&] {
    QTimer::singleShot(0, AnswerEveryBox);
    app.frmMain.cmdShow_Click();
    Settle();
  });
}

TEST_F(LongRun, AMebibyteMessageIsShownAndCopiedWhole) {
  std::string part = Words(1024 * 1024, 'm');
  SetText("txtMsg1", part);
  app.frmMain.cmdCopy_Click();
  std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied.substr(0, 7), "msgbox\"");
  EXPECT_EQ(copied.substr(7, part.size()), part);

  std::string shown;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = platform::qt::ShownMessageBox(); box == w) {
        shown = platform::qt::PromptOf(*box).toStdString();
        box->done(1);
      }
    }
  });
  app.frmMain.cmdShow_Click();
  EXPECT_EQ(shown, part);
}

}  // namespace
}  // namespace promptcraft::testing
