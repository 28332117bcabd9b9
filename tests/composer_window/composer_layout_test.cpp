// The layout tables hold together: the tab order, the tab stops, the containers and the
// pictures at their natural size.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "art/button_rows.h"
#include "art/pictures.h"
#include "composer_window/composer_layout.h"
#include "platform/picture.h"
#include "shell/about_layout.h"

namespace promptcraft {
namespace {

using namespace platform;

}  // namespace
}  // namespace promptcraft

namespace promptcraft::platform {
// Kept in the layout type's own namespace so that GoogleTest finds it by argument-dependent lookup
// and a failure shows the window's name instead of a pointer.
void PrintTo(const WindowLayout* layout, std::ostream* out) { *out << layout->name; }
}  // namespace promptcraft::platform

namespace promptcraft {
namespace {

class WindowLayoutTest : public ::testing::TestWithParam<const WindowLayout*> {};

// After sorting, place i must hold the value i, so a gap and a duplicate both fail: 0, 1, 1, 3
// breaks at place 2. The order of the controls in the table does not matter.
TEST_P(WindowLayoutTest, TabOrderIsNumberedFromZeroWithoutGapsAndPicturesHaveNone) {
  std::vector<int> places;
  for (const ControlLayout& c : GetParam()->controls) {
    if (c.kind == ControlKind::kPicture) {
      EXPECT_EQ(c.tabIndex, kNoTabIndex) << c.name;
    } else {
      places.push_back(c.tabIndex);
    }
  }
  std::ranges::sort(places);
  for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i], static_cast<int>(i));
}

TEST_P(WindowLayoutTest, EveryContainerIsAFrameOrAPageOfATabControl) {
  std::set<std::string_view> names;
  for (const ControlLayout& c : GetParam()->controls) {
    // insert reports false for a name already met. Names must be unique within a window because a
    // container is looked up by name.
    EXPECT_TRUE(names.insert(c.name).second) << "twice: " << c.name;
    if (c.container.control.empty()) continue;
    const ControlLayout* parent = FindControl(*GetParam(), c.container.control);
    ASSERT_NE(parent, nullptr) << c.name;
    if (parent->kind == ControlKind::kTabControl) {
      // Pages count from zero, so a tab control with three tabs takes pages 0 to 2.
      EXPECT_GE(c.container.page, 0) << c.name;
      EXPECT_LT(c.container.page, static_cast<int>(parent->settings.tabs.size())) << c.name;
    } else {
      EXPECT_EQ(parent->kind, ControlKind::kFrame) << c.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowLayoutTest,
                         ::testing::Values(&kComposerLayout, &kAboutLayout),
                         [](const auto& info) { return std::string(info.param->name); });

// Comparing whole sets makes an extra stop fail as well as a missing one.
TEST(ComposerLayout, OnlySevenControlsAreTabStops) {
  std::set<std::string_view> stops;
  for (const ControlLayout& c : kComposerLayout.controls) {
    if (c.tabStop) stops.insert(c.name);
  }
  EXPECT_EQ(stops, (std::set<std::string_view>{"tabMsg", "txtTitle", "txtMsg1", "txtMsg2",
                                               "cmdShow", "cmdCopy", "Command2"}));
}

TEST(ComposerLayout, PicturesStandAtTheirNaturalSize) {
  const ControlLayout& rows = *FindControl(kComposerLayout, "Image5");
  // Places are in twips and picture sizes in pixels, hence the factor.
  EXPECT_EQ(rows.place.width, art::kButtonRowsWidth * kTwipsPerPixel);
  EXPECT_EQ(rows.place.height, art::kButtonRowsHeight * kTwipsPerPixel);
  for (const char* name : {"Image1", "Image2", "Image3", "Image4", "pic1", "pic2", "pic3"}) {
    const ControlLayout& icon = *FindControl(kComposerLayout, name);
    const Image& image = icon.settings.picture().image;
    EXPECT_EQ(icon.place.width, image.width * kTwipsPerPixel) << name;
    EXPECT_EQ(icon.place.height, image.height * kTwipsPerPixel) << name;
  }
}

// Each button-set option stands level with its row of the picture beside it.
TEST(ComposerLayout, ButtonSetOptionsStandLevelWithTheirRows) {
  const ControlLayout& picture = *FindControl(kComposerLayout, "Image5");
  const Picture& rows = art::ButtonRows();
  const char* options[] = {"optO", "optOC", "optYN", "optRC", "optARI", "optYNC"};
  // Runs on through the flat caption list across the rows: the inner loop skips the captions that
  // share a row's top, which leaves the index on the first caption of the next row.
  std::size_t caption = 0;
  for (int row = 0; row < 6; ++row) {
    const ControlLayout& option = *FindControl(kComposerLayout, options[row]);
    // The first face of the row: its outer top is one pixel above its caption box.
    int faceTop = rows.captions[caption].top - 1;
    EXPECT_EQ(option.place.top, picture.place.top + faceTop * kTwipsPerPixel) << options[row];
    // The option starts one pixel above the caption box and, being three pixels taller, ends two
    // below it: a box with top 10 and height 12 gives top 9 and bottom 24, against the box's 22.
    EXPECT_EQ(option.place.height, (rows.captions[caption].height + 3) * kTwipsPerPixel);
    while (caption < rows.captions.size() && rows.captions[caption].top - 1 == faceTop) ++caption;
  }
}

}  // namespace
}  // namespace promptcraft
