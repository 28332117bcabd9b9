// The windows as a user sees them: built from their tables, on a real X server at 96 dots per
// inch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>

#include "art/pictures.h"
#include "platform/picture.h"
#include "qt_driver.h"

namespace promptcraft::testing {
namespace {

// Holds the composer window for each test once the base fixture has started the program. The tests
// act on the widgets directly, with no Run and no steps, so a test that needs a repaint has to
// wait for it itself.
class ComposerOnScreen : public ProgramOnScreen {
 protected:
  void SetUp() override {
    ProgramOnScreen::SetUp();
    window = QtDriver::FindWindow("frmMain");
    // A fatal failure in SetUp makes the test body be skipped, so the tests may use the window
    // without checking it for null.
    ASSERT_NE(window, nullptr);
    // Shot reads the screen and not the widget, so the window has to be on show before any test
    // takes one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  // Searches all levels below the window and returns null when no child has both this name and
  // this type. Asking for a narrower W therefore also tests what kind of widget a control is.
  template <class W = QWidget>
  W* Find(const char* name) {
    return window->findChild<W*>(name);
  }

  // What the screen shows of a widget, pixel for pixel.
  QImage Shot(QWidget* widget) {
    // Window 0 stands for the whole screen, so the widget's corner has to be given in screen
    // coordinates. Whatever covers the widget is in the picture too.
    QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage();
  }

  QWidget* window = nullptr;
};

TEST_F(ComposerOnScreen, IsAFixedWindowWithTheClientAreaOfItsTable) {
  EXPECT_EQ(window->windowTitle(), "Promptcraft v2.0");
  EXPECT_FALSE(window->windowIcon().isNull());
  // Equal limits leave a user no size to drag the window to.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  QWidget* client = Find("client");
  EXPECT_EQ(client->size(), QSize(339, 259));
  // The widget's size is in Qt's logical units and the picture's in screen pixels, so the two
  // agree only at a scale of one to one.
  EXPECT_EQ(Shot(client).size(), QSize(339, 259));
}

TEST_F(ComposerOnScreen, MenusHaveAccessKeysAndNoShortcuts) {
  auto* bar = window->findChild<QMenuBar*>();
  ASSERT_EQ(bar->actions().size(), 2);
  EXPECT_EQ(bar->actions()[0]->text(), "&File");
  EXPECT_EQ(bar->actions()[1]->text(), "&Help");
  EXPECT_EQ(Find<QAction>("mnuFilExit")->text(), "E&xit");
  EXPECT_EQ(Find<QAction>("mnuHlpAbout")->text(), "About");
  for (QAction* item : window->findChildren<QAction*>()) {
    EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
  }
}

TEST_F(ComposerOnScreen, CaptionlessControlsTellAScreenReaderWhatTheyAre) {
  const std::pair<const char*, const char*> names[] = {{"optO", "OK"},
                                                       {"optOC", "OK, Cancel"},
                                                       {"optYN", "Yes, No"},
                                                       {"optRC", "Retry, Cancel"},
                                                       {"optARI", "Abort, Retry, Ignore"},
                                                       {"optYNC", "Yes, No, Cancel"},
                                                       {"optCritical", "Critical"},
                                                       {"Image2", "Exclamation"},
                                                       {"optQuestion", "Question"},
                                                       {"Image4", "Information"}};
  for (const auto& [control, name] : names) {
    EXPECT_EQ(Find(control)->accessibleName(), name) << control;
    // The line before has already used the control, so null here means a widget that is no button
    // and has no button text to check.
    EXPECT_TRUE(Find<QAbstractButton>(control) == nullptr ||
                Find<QAbstractButton>(control)->text().isEmpty())
        << control << " shows nothing more";
  }
}

TEST_F(ComposerOnScreen, FontsAndColoursAreThoseOfTheTable) {
  QWidget* maker = Find("Label5");
  EXPECT_EQ(maker->palette().color(QPalette::WindowText), QColor(255, 255, 128));
  // QFontInfo tells which font was really found, while font() only repeats what was asked for.
  EXPECT_TRUE(QFontInfo(maker->font()).fixedPitch());
  EXPECT_EQ(maker->font().weight(), QFont::Bold);
  // At 96 dots per inch, 9.75 points are 9.75 * 96 / 72 = 13 pixels.
  EXPECT_DOUBLE_EQ(maker->font().pointSizeF(), 9.75);
  EXPECT_EQ(Find("Frame2")->font().weight(), QFont::Bold);
  EXPECT_EQ(Find("Frame4")->font().weight(), QFont::Normal);
  // Qt hands a parent's font down to children that set none of their own, so bold could spread
  // from a frame to its contents.
  EXPECT_EQ(Find("optApplicationModal")->font().weight(), QFont::Normal)
      << "a bold frame caption does not make its options bold";
  // The dialog font: a face with the metrics the tables were laid out for.
  EXPECT_EQ(QFontInfo(Find("cmdNext")->font()).family(), "Liberation Sans");
  EXPECT_DOUBLE_EQ(Find("cmdNext")->font().pointSizeF(), 8);
}

// The rows of the picture stand where the options beside them are.
TEST_F(ComposerOnScreen, TheButtonRowsPictureShowsItsRows) {
  QImage rows = Shot(Find("Image5"));
  ASSERT_EQ(rows.size(), QSize(155, 147));
  const QColor ground(191, 191, 191), white(255, 255, 255), black(0, 0, 0);
  for (int row = 0; row < 6; ++row) {
    // Rows are 24 pixels apart and a face is 17 high, both edges included: row 0 covers y 4 to 20
    // and row 5 covers 124 to 140, so even the ground looked at below it, y 141, is inside the 147
    // pixels.
    int top = 4 + 24 * row, bottom = 20 + 24 * row;
    EXPECT_EQ(rows.pixelColor(30, top - 1), ground) << row;
    EXPECT_EQ(rows.pixelColor(6, top), white) << row;
    EXPECT_EQ(rows.pixelColor(6, bottom), black) << row;
    EXPECT_EQ(rows.pixelColor(30, bottom + 1), ground) << row;
    EXPECT_EQ(rows.pixelColor(4, top + 8), white) << row << " left edge";
    EXPECT_EQ(rows.pixelColor(52, top + 8), black) << row << " first face's right edge";
  }
  EXPECT_EQ(rows.pixelColor(120, 4 + 8), ground) << "the OK row has one face";
  // Row 4 begins at y 4 + 96 = 100, so this looks at y 108, halfway down the face, where a third
  // face has its white left edge.
  EXPECT_EQ(rows.pixelColor(101, 4 + 24 * 4 + 8), white) << "the Abort row has three";
}

// The Icon frame shows the program's own icons, pixel for pixel where they are opaque.
TEST_F(ComposerOnScreen, TheIconPicturesAreTheProgramsOwnArt) {
  const std::pair<const char*, const platform::Picture*> icons[] = {
      {"Image1", &art::Critical()},
      {"Image2", &art::Exclamation()},
      {"Image3", &art::Question()},
      {"Image4", &art::Information()}};
  for (const auto& [name, picture] : icons) {
    QImage shot = Shot(Find(name));
    const platform::Image& image = picture->image;
    ASSERT_EQ(shot.size(), QSize(image.width, image.height)) << name;
    int differing = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const platform::Rgba p = image.At(x, y);
        // A pixel that is partly transparent shows a mix with what lies behind it, so only alpha
        // 255 can be compared exactly.
        if (p.a == 255 && shot.pixelColor(x, y) != QColor(p.r, p.g, p.b)) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << name;
  }
}

// The marker follows the default button.
TEST_F(ComposerOnScreen, TheMarkerStandsUnderTheChosenPreviewButton) {
  auto blackPixels = [&](const char* marker) {
    QImage shot = Shot(Find("Frame4"));
    // geometry() is relative to the marker's parent, so it fits the shot of Frame4 only while the
    // marker is a direct child of that frame. The loops run up to and including bottom() and
    // right(), which in a QRect are the last row and column inside it.
    QRect area = Find(marker)->geometry();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (shot.pixelColor(x, y) == QColor(0, 0, 0)) ++count;
    return count;
  };
  Find<QRadioButton>("optYN")->click();
  window->findChild<QTabBar*>()->setCurrentIndex(1);
  Find<QAbstractButton>("cmd2")->click();
  // Drawn when the window next paints.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return blackPixels("pic2") > 20 && blackPixels("pic1") == 0; }, 10000));
  // Counted again on new shots, so that a wait that ran out reports the numbers it ended with.
  EXPECT_GT(blackPixels("pic2"), 20);
  EXPECT_EQ(blackPixels("pic1"), 0);
  EXPECT_EQ(blackPixels("pic3"), 0);
}

}  // namespace
}  // namespace promptcraft::testing
