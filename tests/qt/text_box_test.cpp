// Typed text reaches the code unchanged, and the title's limit of 40 characters (UTF-16 units, a
// line break as two) holds for every way text arrives, through real key events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>

#include "qt_driver.h"

namespace promptcraft::testing {
namespace {

const std::string k38(38, 'a');
const std::string k39(39, 'a');
const std::string k40(40, 'a');
const std::string kBulb = "\xF0\x9F\x92\xA1";  // U+1F4A1, two UTF-16 units

struct Arrival {
  const char* name;
  const char* box;
  std::string typed;
  std::string pasted;     // after the typing
  std::string committed;  // by an input method, last
  std::string text;       // what the box then holds
};

void PrintTo(const Arrival& arrival, std::ostream* out) { *out << arrival.name; }

class TextArrives : public ::testing::TestWithParam<Arrival> {};

TEST_P(TextArrives, AndTheBoxHoldsItAsTyped) {
  const Arrival& a = GetParam();
  QtDriver driver;
  std::string text;
  EXPECT_TRUE(driver.Run({
      [&] { driver.ClickTab("frmMain", "tabMsg", 1); },
      [&] { driver.Type("frmMain", a.box, a.typed); },
      [&] {
        if (!a.pasted.empty()) driver.Paste("frmMain", a.box, a.pasted);
      },
      [&] {
        if (a.committed.empty()) return;
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromStdString(a.committed));
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
      },
      [&] { text = driver.Control("frmMain", a.box)->text; },
  }));
  EXPECT_EQ(text, a.text);
}

INSTANTIATE_TEST_SUITE_P(
    TextBoxes, TextArrives,
    ::testing::Values(
        // No-break space, line separator, letters beyond ASCII and beyond the BMP: unchanged.
        Arrival{"UnchangedCharacters", "txtMsg1",
                "\xC3\x84\xC2\xA0"
                "b\xE2\x80\xA8"
                "c" +
                    kBulb + "\n\xC3\xA9",
                "", "",
                "\xC3\x84\xC2\xA0"
                "b\xE2\x80\xA8"
                "c" +
                    kBulb + "\r\n\xC3\xA9"},
        Arrival{"FullTitleRefusesACharacterBeyondThePlane", "txtTitle", k40 + kBulb, "", "", k40},
        Arrival{"NoHalfOfASurrogatePair", "txtTitle", k39 + kBulb, "", "", k39},
        Arrival{"ASurrogatePairFillsTheTitle", "txtTitle", k38 + kBulb + "b", "", "", k38 + kBulb},
        Arrival{"FormatAndPrivateUseCharactersCount", "txtTitle",
                k39 + "\xE2\x80\x8B"
                      "\xEE\x80\x80",
                "", "", k39 + "\xE2\x80\x8B"},
        Arrival{"NoHalfOfALineBreak", "txtTitle", k39 + "\n", "", "", k39},
        Arrival{"PasteIsCutBetweenWholeCharacters", "txtTitle", k38, "b" + kBulb + "c", "",
                k38 + "b"},
        Arrival{"InputMethodCommitIsCutBetweenWholeCharacters", "txtTitle", k38, "", kBulb + "bc",
                k38 + kBulb}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace promptcraft::testing
