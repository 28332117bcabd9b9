// The in-memory platform keeps the promises a real desktop keeps.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace promptcraft::platform {
namespace {

constexpr std::string_view kPages[] = {"&One", "&Two"};

// clang-format off
constexpr ControlLayout kControls[] = {
    {"tabPages", ControlKind::kTabControl,    kOnWindow,          "", {0, 0, 3000, 3000}, 0, kTabStop,
        {.tabs = kPages}},
    {"FrameA",   ControlKind::kFrame,         OnPage("tabPages", 0), "A", {0, 300, 1000, 1000}, 1,
        kNoTabStop},
    {"optA1",    ControlKind::kOptionButton,  In("FrameA"),       "", {0, 0, 255, 255}, 2, kNoTabStop,
        {.value = 1}},
    {"optA2",    ControlKind::kOptionButton,  In("FrameA"),       "", {0, 300, 255, 255}, 3, kNoTabStop},
    {"FrameB",   ControlKind::kFrame,         OnPage("tabPages", 0), "B", {1000, 300, 1000, 1000},
        4, kNoTabStop},
    {"optB1",    ControlKind::kOptionButton,  In("FrameB"),       "", {0, 0, 255, 255}, 5, kNoTabStop,
        {.value = 1}},
    {"optB2",    ControlKind::kOptionButton,  In("FrameB"),       "", {0, 300, 255, 255}, 6, kNoTabStop},
    {"cmdGo",    ControlKind::kCommandButton, OnPage("tabPages", 1), "Go", {0, 300, 900, 300}, 7,
        kTabStop},
    {"cmdOff",   ControlKind::kCommandButton, OnPage("tabPages", 0), "Off", {0, 2000, 900, 300}, 8,
        kTabStop, {.enabled = false}},
};
// clang-format on

// A plain fixed window of 3000 x 3000 twips without menus.
constexpr WindowLayout PlainWindow(std::string_view name,
                                   std::span<const ControlLayout> controls = {}) {
  // The name serves as the caption too. The layout holds a span, not a copy, so the array behind
  // the controls must outlive it.
  return {.name = name,
          .caption = name,
          .clientWidth = 3000,
          .clientHeight = 3000,
          .icon = nullptr,
          .fixedBorder = true,
          .minButton = false,
          .maxButton = false,
          .menus = {},
          .controls = controls};
}

constexpr WindowLayout kLayout = PlainWindow("frmTest", kControls);
constexpr WindowLayout kOtherLayout = PlainWindow("frmOther");

// Counts its loads and records its clicks.
class TestForm final : public Form {
 public:
  explicit TestForm(const WindowLayout& layout) : Form(layout) {}
  void Form_Load() override { ++loads; }
  // The view is copied into a string of its own, so the record does not depend on how long the
  // caller's text lives.
  void Click(std::string_view control) override { clicks.emplace_back(control); }
  int loads = 0;
  std::vector<std::string> clicks;
};

// Each test gets a new platform and two forms that are not loaded yet. The platform is declared
// first and so destroyed last, after both forms.
class HeadlessPlatformTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform{9600, 7200};
  TestForm form{kLayout};
  TestForm other{kOtherLayout};
};

// Loading and showing are separate steps: the handler has run once after Load, yet the window is
// not listed as open. The second Load must leave the count at 1.
TEST_F(HeadlessPlatformTest, LoadRunsTheLoadHandlerAndKeepsTheWindowHidden) {
  platform.Load(form);
  EXPECT_EQ(form.loads, 1);
  EXPECT_TRUE(platform.OpenWindows().empty());
  platform.Load(form);
  EXPECT_EQ(form.loads, 1) << "a loaded window is not loaded again";
}

TEST_F(HeadlessPlatformTest, ShowingAShownWindowMakesNoSecondOne) {
  platform.Show(form, Modality::kModeless);
  platform.Show(form, Modality::kModeless);
  EXPECT_EQ(form.loads, 1);
  EXPECT_EQ(platform.OpenWindows(), std::vector<std::string>{"frmTest"});
}

TEST_F(HeadlessPlatformTest, UnloadThenShowLoadsAfresh) {
  platform.Show(form, Modality::kModeless);
  // Moves the selection off optA1, which the layout selects, so that the last check can tell a
  // fresh start from kept values.
  platform.Click("frmTest", "optA2");
  platform.Unload(form);
  EXPECT_TRUE(platform.OpenWindows().empty());
  platform.Show(form, Modality::kModeless);
  EXPECT_EQ(form.loads, 2);
  EXPECT_TRUE(platform.IsSelected(form, "optA1")) << "controls start from the layout again";
}

// Both frames stand on the same page, yet choosing in one must not clear the other. optA2 replaces
// optA1 while optB1 stays, then optB2 replaces optB1 while optA2 stays.
TEST_F(HeadlessPlatformTest, OptionGroupsArePerFrame) {
  platform.Show(form, Modality::kModeless);
  ASSERT_TRUE(platform.Click("frmTest", "optA2"));
  EXPECT_FALSE(platform.IsSelected(form, "optA1"));
  EXPECT_TRUE(platform.IsSelected(form, "optB1"));
  // Selecting from code clears the rest of the group just as a click does, but the form's Click
  // handler is not called, so the record still holds optA2 alone.
  platform.Select(form, "optB2");
  EXPECT_FALSE(platform.IsSelected(form, "optB1"));
  EXPECT_TRUE(platform.IsSelected(form, "optA2"));
  EXPECT_EQ(form.clicks, std::vector<std::string>{"optA2"})
      << "selecting from code reports no click";
}

// The window opens on page 0. There cmdGo is refused because it stands on page 1, and cmdOff
// because it is disabled, although its page is showing.
TEST_F(HeadlessPlatformTest, ControlsOfOtherPagesAndDisabledOnesTakeNoClicks) {
  platform.Show(form, Modality::kModeless);
  EXPECT_FALSE(platform.Click("frmTest", "cmdGo"));
  EXPECT_FALSE(platform.Click("frmTest", "cmdOff"));
  // Pages count from 0, so this brings up the second one: cmdGo becomes clickable, and optA2,
  // inside a frame on the first page, goes off screen with its frame.
  platform.SetPage(form, "tabPages", 1);
  EXPECT_FALSE(platform.Click("frmTest", "optA2"));
  EXPECT_TRUE(platform.Click("frmTest", "cmdGo"));
  EXPECT_EQ(form.clicks, std::vector<std::string>{"cmdGo"});
  EXPECT_TRUE(platform.IsSelected(form, "optA1")) << "changing the page changes no value";
}

// Clicking cmdGo gives it the focus. Going back to page 0 hides it, and the focus must move to the
// tab control that holds the page rather than stay on a hidden control.
TEST_F(HeadlessPlatformTest, AControlLeavingTheScreenGivesTheFocusToTheTabControl) {
  platform.Show(form, Modality::kModeless);
  platform.SetPage(form, "tabPages", 1);
  platform.Click("frmTest", "cmdGo");
  EXPECT_EQ(platform.Focus(), "frmTest.cmdGo");
  platform.SetPage(form, "tabPages", 0);
  EXPECT_EQ(platform.Focus(), "frmTest.tabPages");
}

// The steps are posted before Show because a modal Show does not return until its window closes;
// it runs the posted steps while it waits. The order in seen proves this: "show returned" comes
// after the step that ran inside the wait.
TEST_F(HeadlessPlatformTest, ShowModalWaitsUntilTheWindowCloses) {
  platform.Show(other, Modality::kModeless);
  std::vector<std::string> seen;
  platform.Post([&] {
    seen.push_back("modal open");
    EXPECT_FALSE(platform.PressCloseBox("frmOther")) << "the other window takes no input";
    EXPECT_TRUE(platform.Click("frmTest", "optA2"));
  });
  platform.Post([&] { EXPECT_TRUE(platform.PressCloseBox("frmTest")); });
  platform.Show(form, Modality::kModal);
  seen.push_back("show returned");
  EXPECT_EQ(seen, (std::vector<std::string>{"modal open", "show returned"}));
  EXPECT_FALSE(platform.Stalled());
  EXPECT_EQ(platform.OpenWindows(), std::vector<std::string>{"frmOther"});
}

// Nothing is posted, so no step could ever close the window. Instead of hanging, Show returns with
// the platform both stalled and ended.
TEST_F(HeadlessPlatformTest, AModalWaitWithNoInputLeftEndsTheProgram) {
  platform.Show(form, Modality::kModal);
  EXPECT_TRUE(platform.Stalled());
  EXPECT_TRUE(platform.Ended());
}

// ShowMessageBox runs the posted step while it waits, and the number given to AnswerMessageBox
// becomes its return value. The click tried before the answer is refused, so optA1 is still
// selected afterwards.
TEST_F(HeadlessPlatformTest, TheMessageBoxReturnsTheAnswerAndBlocksTheWindows) {
  platform.Show(form, Modality::kModeless);
  platform.Post([&] {
    EXPECT_FALSE(platform.Click("frmTest", "optA2"));
    EXPECT_TRUE(platform.AnswerMessageBox(7));
  });
  EXPECT_EQ(platform.ShowMessageBox("prompt", 4, "title"), 7);
  EXPECT_FALSE(platform.MessageBoxOpen());
  EXPECT_TRUE(platform.IsSelected(form, "optA1"));
}

TEST_F(HeadlessPlatformTest, EndClosesEveryWindowAndTakesNoMoreInput) {
  platform.Show(form, Modality::kModeless);
  platform.Show(other, Modality::kModeless);
  bool ranAfterEnd = false;
  // End runs from inside a step, so the step queued behind it must be dropped although it was
  // posted before Run began.
  platform.Post([&] { platform.End(); });
  platform.Post([&] { ranAfterEnd = true; });
  platform.Run();
  EXPECT_TRUE(platform.OpenWindows().empty());
  EXPECT_FALSE(ranAfterEnd);
  EXPECT_FALSE(platform.Click("frmTest", "optA2"));
}

// Closing frmTest leaves frmOther open, so Run goes on to the second and third steps. The third
// closes the last window, and the fourth is never run.
TEST_F(HeadlessPlatformTest, RunReturnsWhenTheLastWindowCloses) {
  platform.Show(form, Modality::kModeless);
  platform.Show(other, Modality::kModeless);
  platform.Post([&] { platform.PressCloseBox("frmTest"); });
  platform.Post([&] { EXPECT_FALSE(platform.OpenWindows().empty()); });
  platform.Post([&] { platform.PressCloseBox("frmOther"); });
  bool ranAfterLast = false;
  platform.Post([&] { ranAfterLast = true; });
  platform.Run();
  EXPECT_FALSE(ranAfterLast);
}

TEST_F(HeadlessPlatformTest, TheTitleLimitCountsAsTheNativeBoxes) {
  // A box that holds 4 characters.
  static constexpr ControlLayout kBox[] = {{"txtShort",
                                            ControlKind::kTextBox,
                                            kOnWindow,
                                            "",
                                            {0, 0, 900, 300},
                                            0,
                                            kTabStop,
                                            {.multiLine = true, .maxLength = 4}}};
  // Static, like the array above it, because a constexpr layout can only refer to objects with
  // static storage.
  static constexpr WindowLayout kBoxLayout = PlainWindow("frmBox", kBox);
  TestForm box{kBoxLayout};
  platform.Show(box, Modality::kModeless);
  // The limit counts UTF-16 units: a takes 1 and the first emoji 2, which leaves 1. The second
  // emoji is refused whole, but typing goes on, and b fills the last unit.
  platform.Type("frmBox", "txtShort", "a😀😀b");
  EXPECT_EQ(platform.Text(box, "txtShort"), "a😀b") << "the second emoji needs two, one is left";
}

}  // namespace
}  // namespace promptcraft::platform
