// The rules every backend takes from a window's layout: where the focus opens, the tab order,
// the option groups and the lookup of a control by name.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/layout.h"

namespace promptcraft::platform {
namespace {

constexpr std::string_view kPages[] = {"&One", "&Two"};

// The rows are out of tab order on purpose; options stand in a frame and bare on two pages.
// clang-format off
constexpr ControlLayout kControls[] = {
    {"lblNote",  ControlKind::kLabel,         kOnWindow,             "Note", {0, 0, 900, 255},   0, kNoTabStop},
    {"cmdLast",  ControlKind::kCommandButton, kOnWindow,             "Last", {0, 0, 900, 300},   9, kTabStop},
    {"tabPages", ControlKind::kTabControl,    kOnWindow,             "",     {0, 0, 3000, 3000}, 3, kNoTabStop,
        {.tabs = kPages}},
    {"Frame1",   ControlKind::kFrame,         OnPage("tabPages", 0), "F",    {0, 300, 900, 900}, 1, kNoTabStop},
    {"optF1",    ControlKind::kOptionButton,  In("Frame1"),          "",     {0, 0, 255, 255},   5, kNoTabStop},
    {"optP0",    ControlKind::kOptionButton,  OnPage("tabPages", 0), "",     {0, 0, 255, 255},   7, kNoTabStop},
    {"optF2",    ControlKind::kOptionButton,  In("Frame1"),          "",     {0, 300, 255, 255}, 4, kNoTabStop},
    {"optP1",    ControlKind::kOptionButton,  OnPage("tabPages", 1), "",     {0, 0, 255, 255},   8, kNoTabStop},
    {"txtFirst", ControlKind::kTextBox,       OnPage("tabPages", 1), "",     {0, 0, 900, 300},   6, kTabStop},
    {"picShow",  ControlKind::kPicture,       kOnWindow,             "",     {0, 0, 480, 480},   kNoTabIndex, kNoTabStop},
    {"chkOff",   ControlKind::kCheckBox,      kOnWindow,             "Off",  {0, 0, 900, 300},   2, kNoTabStop},
};
// clang-format on

constexpr WindowLayout Window(std::span<const ControlLayout> controls) {
  return {.name = "frmRules",
          .caption = "Rules",
          .clientWidth = 3000,
          .clientHeight = 3000,
          .icon = nullptr,
          .fixedBorder = true,
          .minButton = false,
          .maxButton = false,
          .menus = {},
          .controls = controls};
}

constexpr WindowLayout kWindow = Window(kControls);

std::vector<std::string_view> Names(const std::vector<std::size_t>& rows) {
  std::vector<std::string_view> names;
  for (std::size_t row : rows) names.push_back(kWindow.controls[row].name);
  return names;
}

TEST(LayoutRules, ControlIndexIsTheRowOfTheName) {
  EXPECT_EQ(ControlIndex(kWindow, "lblNote"), 0u);
  EXPECT_EQ(ControlIndex(kWindow, "chkOff"), 10u);
  EXPECT_THROW(ControlIndex(kWindow, "cmdMissing"), std::logic_error);
  EXPECT_THROW(ControlIndex(kWindow, ""), std::logic_error);
}

// Tab stops or not, every control follows its tab index; the picture, with none, comes first.
TEST(LayoutRules, TabOrderFollowsTheTabIndexes) {
  EXPECT_EQ(
      Names(TabOrder(kWindow)),
      (std::vector<std::string_view>{"picShow", "lblNote", "Frame1", "chkOff", "tabPages", "optF2",
                                     "optF1", "txtFirst", "optP0", "optP1", "cmdLast"}));
}

TEST(LayoutRules, RowsOfOneTabIndexKeepTheirLayoutOrder) {
  constexpr ControlLayout kTied[] = {
      {"cmdB", ControlKind::kCommandButton, kOnWindow, "B", {0, 0, 900, 300}, 1, kTabStop},
      {"cmdA", ControlKind::kCommandButton, kOnWindow, "A", {0, 0, 900, 300}, 1, kTabStop},
      {"lblC", ControlKind::kLabel, kOnWindow, "C", {0, 0, 900, 300}, 0, kNoTabStop},
  };
  EXPECT_EQ(TabOrder(Window(kTied)), (std::vector<std::size_t>{2, 0, 1}));
  EXPECT_EQ(FirstTabStop(Window(kTied)), std::optional<std::size_t>(0));
}

TEST(LayoutRules, FirstTabStopIsTheEarliestStopInTheTabOrder) {
  ASSERT_TRUE(FirstTabStop(kWindow).has_value());
  EXPECT_EQ(kWindow.controls[*FirstTabStop(kWindow)].name, "txtFirst")
      << "not the first row, nor the lowest tab index, which take no stop";
  constexpr ControlLayout kNoStops[] = {kControls[0], kControls[2], kControls[10]};
  EXPECT_FALSE(FirstTabStop(Window(kNoStops)).has_value());
  EXPECT_FALSE(FirstTabStop(Window({})).has_value());
}

// A frame makes one group; each page of a tab control makes another for the options on it.
TEST(LayoutRules, OptionGroupsAreTheOptionsOfOneContainer) {
  const std::vector<std::string_view> frame = {"optF1", "optF2"};
  EXPECT_EQ(Names(OptionGroup(kWindow, ControlIndex(kWindow, "optF1"))), frame);
  EXPECT_EQ(Names(OptionGroup(kWindow, ControlIndex(kWindow, "optF2"))), frame);
  EXPECT_EQ(Names(OptionGroup(kWindow, ControlIndex(kWindow, "optP0"))),
            std::vector<std::string_view>{"optP0"});
  EXPECT_EQ(Names(OptionGroup(kWindow, ControlIndex(kWindow, "optP1"))),
            std::vector<std::string_view>{"optP1"});
}

}  // namespace
}  // namespace promptcraft::platform
