// The composer window's handlers and the state they keep, on the in-memory platform.
#include <gtest/gtest.h>

#include "composition/composer_state.h"
#include "platform/headless/headless_platform.h"
#include "shell/startup.h"

namespace promptcraft {
namespace {

using platform::HeadlessPlatform;

// Runs the application against a headless platform; a test acts as the user through platform and
// reads the results from the views and from state. Members are built in this order and destroyed
// in reverse, so platform and state outlive app, which is given both.
class ComposerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { app.Main(); }

  // A failed ASSERT here leaves this helper only, and the calling test goes on.
  void ChooseSet(const char* option) { ASSERT_TRUE(platform.Click("frmMain", option)); }
  std::string Caption(const char* control) { return platform.View("frmMain", control)->caption; }
  bool Enabled(const char* control) { return platform.View("frmMain", control)->enabled; }
  // Leaves page 1 in front, so a test has to click back to page 0 before it chooses another set.
  bool Shown(const char* marker) {
    // The markers stand on page 1; their own flag is what the handlers set.
    platform.ClickTab("frmMain", "tabMsg", 1);
    return platform.View("frmMain", marker)->visible;
  }
  // The order must match the flags column of SetRow.
  std::vector<std::int16_t> Flags() const {
    return {state.bOkCancel, state.bYesNo, state.bRetryCancel, state.bAbortRetryIgnore,
            state.bYesNoCancel};
  }

  HeadlessPlatform platform{9600, 7200};
  ComposerState state{};
  Application app{platform, state};
};

// OK only has a single answer, so bHasResult is false and the two unused buttons are disabled.
TEST_F(ComposerWindowTest, LoadShowsTheOkOnlyPreview) {
  EXPECT_EQ(state.iDefaultButton, 1);
  EXPECT_EQ(state.bHasResult, kFalse);
  EXPECT_EQ(Caption("cmd1"), "OK");
  EXPECT_EQ(Caption("cmd2"), "");
  EXPECT_FALSE(Enabled("cmd2"));
  EXPECT_FALSE(Enabled("cmd3"));
  EXPECT_TRUE(Shown("pic1"));
  EXPECT_FALSE(Shown("pic2"));
  EXPECT_FALSE(Shown("pic3"));
}

// Builds its own application because the flags have to be in place before Main runs, and the
// fixture would have run it already. The load resets bHasResult but leaves bRetryCancel as found.
TEST(ComposerWindowLoad, LeavesTheCaseSetFlagsAlone) {
  HeadlessPlatform platform{9600, 7200};
  ComposerState state{};
  state.bRetryCancel = kTrue;
  state.bHasResult = kTrue;
  Application app{platform, state};
  app.Main();
  EXPECT_EQ(state.bRetryCancel, kTrue);
  EXPECT_EQ(state.bHasResult, kFalse);
}

struct SetRow;
void PrintTo(const SetRow& row, std::ostream* out);

struct SetRow {
  const char* option;
  std::int16_t hasResult;
  std::vector<std::int16_t> flags;  // bOkCancel, bYesNo, bRetryCancel, bAbortRetryIgnore,
                                    // bYesNoCancel, after choosing the set from Yes/No/Cancel
};

void PrintTo(const SetRow& row, std::ostream* out) { *out << row.option; }

class ButtonSetTest : public ComposerWindowTest, public ::testing::WithParamInterface<SetRow> {};

// Starts from Yes/No/Cancel with the third button as default, so that the return to button 1 can
// be seen. The optYNC row clicks the set that is already selected and still expects the default to
// go back to 1.
TEST_P(ButtonSetTest, SetsHasResultAndExactlyItsFlag) {
  ChooseSet("optYNC");
  ASSERT_TRUE(platform.ClickTab("frmMain", "tabMsg", 1));
  ASSERT_TRUE(platform.Click("frmMain", "cmd3"));
  ASSERT_EQ(state.iDefaultButton, 3);
  ASSERT_TRUE(platform.ClickTab("frmMain", "tabMsg", 0));

  ChooseSet(GetParam().option);
  EXPECT_EQ(state.bHasResult, GetParam().hasResult);
  EXPECT_EQ(Flags(), GetParam().flags);
  EXPECT_EQ(state.iDefaultButton, 1);
  EXPECT_TRUE(Shown("pic1"));
  EXPECT_FALSE(Shown("pic3"));
}

constexpr std::int16_t T = kTrue;
// The optO row keeps the last flag true: OK only clears bHasResult and leaves the flags of the set
// chosen before, here Yes/No/Cancel.
INSTANTIATE_TEST_SUITE_P(
    EachSet, ButtonSetTest,
    ::testing::Values(SetRow{"optO", kFalse, {0, 0, 0, 0, T}}, SetRow{"optOC", T, {T, 0, 0, 0, 0}},
                      SetRow{"optYN", T, {0, T, 0, 0, 0}}, SetRow{"optRC", T, {0, 0, T, 0, 0}},
                      SetRow{"optARI", T, {0, 0, 0, T, 0}}, SetRow{"optYNC", T, {0, 0, 0, 0, T}}),
    [](const auto& info) { return std::string(info.param.option); });

// Calls the handler directly, without a click that would select the option. The handler must write
// nothing in that case; otherwise cmd3 would gain a caption and the default would fall from 2 to
// 1.
TEST_F(ComposerWindowTest, ANotificationForAnUnselectedOptionChangesNothing) {
  ChooseSet("optYN");
  platform.ClickTab("frmMain", "tabMsg", 1);
  platform.Click("frmMain", "cmd2");
  ComposerState before = state;

  app.frmMain.optARI_Click();  // optARI is not selected
  EXPECT_EQ(Caption("cmd1"), "Yes");
  EXPECT_EQ(Caption("cmd3"), "");
  EXPECT_FALSE(Enabled("cmd3"));
  EXPECT_EQ(state.iDefaultButton, 2);
  EXPECT_EQ(Flags(), (std::vector<std::int16_t>{before.bOkCancel, before.bYesNo, 0, 0, 0}));
  EXPECT_TRUE(Shown("pic2"));
}

// A repeat is not ignored: the row is applied whole, so the default chosen by hand goes from 2
// back to 1.
TEST_F(ComposerWindowTest, ANotificationForTheSelectedOptionAppliesItsRowAgain) {
  ChooseSet("optYN");
  platform.ClickTab("frmMain", "tabMsg", 1);
  platform.Click("frmMain", "cmd2");

  app.frmMain.optYN_Click();
  EXPECT_EQ(state.iDefaultButton, 1);
  EXPECT_TRUE(Shown("pic1"));
  EXPECT_FALSE(Shown("pic2"));
  EXPECT_EQ(Caption("cmd2"), "No");
}

TEST_F(ComposerWindowTest, TheDefaultButtonsChooseAndGiveTheFocusBack) {
  ChooseSet("optARI");
  platform.ClickTab("frmMain", "tabMsg", 1);
  // Begins with 3 because button 1 is the default after a set is chosen, so a first click on 1
  // would show no change.
  for (std::int32_t n : {3, 1, 2}) {
    std::string button = "cmd" + std::to_string(n);
    ASSERT_TRUE(platform.Click("frmMain", button));
    EXPECT_EQ(state.iDefaultButton, n);
    EXPECT_EQ(platform.Focus(), "frmMain.tabMsg");
    for (int marker = 1; marker <= 3; ++marker) {
      EXPECT_EQ(Shown(("pic" + std::to_string(marker)).c_str()), marker == n) << button;
    }
  }
}

// A screen reader hears on the button itself which one is the default, wherever the hand moves,
// and hears an empty button named for what it is.
TEST_F(ComposerWindowTest, TheDefaultIsMarkedOnTheButtonAsTheHandShowsIt) {
  // Joins the names of the marked buttons, so no mark gives an empty string and two marks give
  // something like cmd1cmd2; a match with a single name proves there is exactly one.
  auto marked = [&] {
    std::string which;
    for (const char* button : {"cmd1", "cmd2", "cmd3"}) {
      if (platform.View("frmMain", button)->markedDefault) which += button;
    }
    return which;
  };
  auto name = [&](const char* c) { return platform.View("frmMain", c)->accessibleName; };
  EXPECT_EQ(marked(), "cmd1");
  EXPECT_EQ(name("cmd2"), "Button 2, not used by this set");
  ChooseSet("optYNC");
  platform.ClickTab("frmMain", "tabMsg", 1);
  ASSERT_TRUE(platform.Click("frmMain", "cmd3"));
  EXPECT_EQ(marked(), "cmd3");
  EXPECT_EQ(name("cmd3"), "Cancel");
  platform.ClickTab("frmMain", "tabMsg", 0);
  // The default was button 3, which this set does not use, so the mark has to move to button 1.
  ChooseSet("optOC");
  EXPECT_EQ(marked(), "cmd1");
  EXPECT_EQ(name("cmd3"), "Button 3, not used by this set");
  EXPECT_EQ(name("txtMsg1"), "Message Part 1");
}

TEST_F(ComposerWindowTest, IconPicturesChangeNoState) {
  ComposerState before = state;
  platform.Click("frmMain", "Image1");
  EXPECT_TRUE(platform.IsSelected(app.frmMain, "optCritical"));
  EXPECT_EQ(state.iDefaultButton, before.iDefaultButton);
  EXPECT_EQ(state.bHasResult, before.bHasResult);
}

// Two formats are put up first, so a copy that replaced just the text would leave the HTML entry
// and a size of 2.
TEST_F(ComposerWindowTest, CopyReplacesEverythingTheClipboardHeld) {
  platform.PutOnClipboard("text/html", "<b>old</b>");
  platform.PutOnClipboard(std::string(HeadlessPlatform::kTextFormat), "old");
  platform.ClickTab("frmMain", "tabMsg", 2);
  platform.Click("frmMain", "cmdCopy");
  ASSERT_EQ(platform.Clipboard().size(), 1u);
  EXPECT_EQ(platform.Clipboard().begin()->first, HeadlessPlatform::kTextFormat);
  EXPECT_TRUE(platform.Clipboard().begin()->second.starts_with("msgbox\"\",64,\"\""));
}

TEST_F(ComposerWindowTest, CopyAndShowReadTheControlsAsTheyAreNow) {
  platform.ClickTab("frmMain", "tabMsg", 1);
  platform.Paste("frmMain", "txtTitle", "Grüße \"du\"");
  platform.Paste("frmMain", "txtMsg1", "漢字 😀\nline");
  platform.Click("frmMain", "optSystemModal");
  platform.ClickTab("frmMain", "tabMsg", 2);
  platform.Click("frmMain", "cmdCopy");
  // The pasted line feed has become CR LF, the inner quotes are not doubled, and 4160 is 4096 for
  // system modal plus 64 for Information.
  EXPECT_EQ(platform.Clipboard().begin()->second,
            "msgbox\"漢字 😀\r\nline\",4160,\"Grüße \"du\"\"\n"
            "'**********MsgBox Created By Promptcraft From Wrenfield**********");
  EXPECT_EQ(state.lStyle, 4160);

  // Queued before the click because the click on cmdShow does not return until the box is
  // answered; the callback runs while the box is open.
  platform.Post([&] {
    EXPECT_EQ(state.sPrompt, "漢字 😀\r\nline");
    platform.AnswerMessageBox(1);
  });
  platform.Click("frmMain", "cmdShow");
  ASSERT_TRUE(platform.LastMessageBox());
  EXPECT_EQ(platform.LastMessageBox()->style, 4160);
  EXPECT_EQ(platform.LastMessageBox()->title, "Grüße \"du\"");
  EXPECT_FALSE(platform.MessageBoxOpen());
}

}  // namespace
}  // namespace promptcraft
