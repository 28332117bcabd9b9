/*
 * Checks that centring puts a window's outer rectangle in the middle of a 9600 by 7200 twip
 * screen, without a real desktop. The parameterised test builds a form of a chosen outer size,
 * loads it into the headless platform, centres it and reads the geometry back. The start-up test
 * runs the whole application instead and expects the first case's position for the composer
 * window.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "shell/center_form.h"
#include "shell/startup.h"

namespace promptcraft {
namespace {

using namespace platform;

// A window of the given client size without menus; the headless frame adds its border and
// title bar to make the outer size.
class SizedForm final : public Form {
 public:
  // Works back from outer to client size: two borders come off both dimensions, the title bar off
  // the height alone. The test's two ASSERTs on Width and Height confirm that the platform adds
  // back the same amounts.
  SizedForm(Twips outerWidth, Twips outerHeight)
      : Form(layout_),
        layout_{.name = "frmSized",
                .caption = "",
                .clientWidth = outerWidth - 2 * static_cast<Twips>(HeadlessPlatform::kBorder),
                .clientHeight = outerHeight - 2 * static_cast<Twips>(HeadlessPlatform::kBorder) -
                                static_cast<Twips>(HeadlessPlatform::kTitleBar),
                .icon = nullptr,
                .fixedBorder = true,
                .minButton = false,
                .maxButton = false,
                .menus = {},
                .controls = {}} {}
  void Click(std::string_view) override {}

 private:
  WindowLayout layout_;
};

struct Case {
  Twips width, height;
  float left, top;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failure prints the raw bytes of the parameter.
void PrintTo(const Case& c, std::ostream* out) { *out << c.width << " x " << c.height; }

class CenterFormTest : public ::testing::TestWithParam<Case> {};

TEST_P(CenterFormTest, HalvesEachValueAndPassesTheResultOnUnclamped) {
  HeadlessPlatform platform{9600, 7200};
  SizedForm form(GetParam().width, GetParam().height);
  platform.Load(form);
  ASSERT_EQ(platform.Width(form), GetParam().width);
  ASSERT_EQ(platform.Height(form), GetParam().height);

  CenterForm(platform, form);
  // Exact comparison works here because halves such as 2167.5 have an exact binary floating-point
  // form.
  EXPECT_EQ(platform.WindowGeometry("frmSized")->left, GetParam().left);
  EXPECT_EQ(platform.WindowGeometry("frmSized")->top, GetParam().top);
  EXPECT_TRUE(platform.OpenWindows().empty()) << "centring shows nothing";
}

// First case: (9600 - 5265) / 2 = 2167.5 and (7200 - 4590) / 2 = 1305, so the half twip must
// survive. Second case: the window exceeds the screen, and (9600 - 10500) / 2 = -450 must stay
// negative.
INSTANTIATE_TEST_SUITE_P(Screen9600x7200, CenterFormTest,
                         ::testing::Values(Case{5265, 4590, 2167.5f, 1305.0f},
                                           Case{10500, 7500, -450.0f, -150.0f}),
                         [](const auto& info) {
                           return "Outer" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// The composer window's outer size on this screen is that of the first case.
TEST(Startup, ShowsTheComposerWindowCentred) {
  HeadlessPlatform platform{9600, 7200};
  ComposerState state{};
  Application app{platform, state};
  app.Main();
  EXPECT_EQ(platform.OpenWindows(), std::vector<std::string>{"frmMain"});
  EXPECT_EQ(platform.WindowGeometry("frmMain")->left, 2167.5f);
  EXPECT_EQ(platform.WindowGeometry("frmMain")->top, 1305.0f);
  EXPECT_EQ(platform.Focus(), "frmMain.tabMsg");
}

}  // namespace
}  // namespace promptcraft
