// Plays the scenarios on the in-memory platform: steps are queued as the user's input, so a
// modal window's own loop takes the steps that follow the one that opened it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "composition/composer_state.h"
#include "platform/headless/headless_platform.h"
#include "scenarios/driver.h"
#include "scenarios/scenario.h"
#include "shell/startup.h"

namespace promptcraft::testing {
namespace {

using platform::HeadlessPlatform;

// A 640 x 480 screen, on which the composer window stands at 2167.5, 1305.
constexpr float kScreenWidth = 9600;
// At 15 units to the pixel, 640 pixels make 9600 and 480 make 7200.
constexpr float kScreenHeight = 7200;

class HeadlessDriver final : public Driver {
 public:
  bool Run(std::vector<std::function<void()>> steps) override {
    // Counts the steps that have begun. As they are queued in order, these are the first ones in
    // the list: if the program ends after three of five, the loop at the end runs steps 3 and 4,
    // counting from 0.
    std::size_t started = 0;
    for (auto& step : steps) {
      // The queued functions refer to locals of this call and to elements of the vector, so they
      // may run only before Run returns, and the vector must not change meanwhile.
      platform_.Post([&started, &step] {
        // Counted before the step runs, because a step that opens a modal window returns only
        // after later steps have run inside it.
        ++started;
        step();
      });
    }
    // The steps are queued first, so a loop that already waits inside Main finds them.
    app_.Main();
    platform_.Run();
    // The steps left once the program has ended look at what remains.
    for (std::size_t i = started; i < steps.size(); ++i) steps[i]();
    return !platform_.Stalled();
  }

  void Click(std::string_view window, std::string_view control) override {
    platform_.Click(window, control);
  }
  void ClickTab(std::string_view window, std::string_view tabControl, int page) override {
    platform_.ClickTab(window, tabControl, page);
  }
  void Type(std::string_view window, std::string_view box, std::string_view text) override {
    platform_.Type(window, box, text);
  }
  void Paste(std::string_view window, std::string_view box, std::string_view text) override {
    platform_.Paste(window, box, text);
  }
  void Press(std::string_view key) override { platform_.Press(key); }
  void CloseBox(std::string_view window) override { platform_.PressCloseBox(window); }
  void Move(std::string_view window, float left, float top) override {
    platform_.Move(window, left, top);
  }
  void AnswerMessageBox(std::int32_t answer) override { platform_.AnswerMessageBox(answer); }

  std::optional<ControlView> Control(std::string_view window, std::string_view name) override {
    auto view = platform_.View(window, name);
    if (!view) return std::nullopt;
    return ControlView{view->caption, view->text, view->value, view->enabled, view->visible};
  }
  std::vector<std::string> OpenWindows() override { return platform_.OpenWindows(); }
  std::optional<Geometry> WindowGeometry(std::string_view window) override {
    auto seen = platform_.WindowGeometry(window);
    if (!seen) return std::nullopt;
    // Filled by position: left, top, width, height. All four are floats, so a swapped pair would
    // still compile.
    return Geometry{seen->left, seen->top, seen->width, seen->height};
  }
  float ScreenWidth() override { return platform_.ScreenWidth(); }
  float ScreenHeight() override { return platform_.ScreenHeight(); }
  std::string Focus() override { return platform_.Focus(); }
  std::string OpenMenu() override { return platform_.OpenMenu(); }
  std::optional<MessageBoxView> OpenMessageBox() override {
    // The last box is read only while one is open, so an answered box is not reported as still
    // there.
    if (!platform_.MessageBoxOpen()) return std::nullopt;
    const auto& box = *platform_.LastMessageBox();
    return MessageBoxView{box.prompt, box.style, box.title};
  }
  std::string ClipboardText() override {
    // Data in other formats is ignored, and without a text entry the result is empty. The iterator
    // is compared with the end from a second call, so both calls must give the same map.
    auto it = platform_.Clipboard().find(std::string(HeadlessPlatform::kTextFormat));
    return it == platform_.Clipboard().end() ? "" : it->second;
  }
  bool Ended() override { return platform_.Ended() || platform_.OpenWindows().empty(); }

 private:
  HeadlessPlatform platform_{kScreenWidth, kScreenHeight};
  ComposerState state_{};
  // Built from the two members above, which therefore have to be declared before it.
  Application app_{platform_, state_};
};

// A mistyped key fails its case, rather than reading as some other observation.
TEST(ScenarioPlayer, FailsAnObservationItDoesNotKnow) {
  // Between them the keys reach each place that refuses one: Observe itself, the message box, a
  // window and a control.
  for (const char* key : {"ended_", "boxes", "box.titel", "frmMain", "frmMain.centered",
                          "frmAbout.width", "cmd1.colour", "frmAbout.Command1.font"}) {
    SCOPED_TRACE(key);
    // The program is never started here, so a key has to be refused by its name before any window
    // is looked up; otherwise it would read "not open" and pass for an observation.
    HeadlessDriver driver;
    EXPECT_NONFATAL_FAILURE(Observe(driver, key), "no such observation");
  }
}

}  // namespace

std::unique_ptr<Driver> MakeDriver() { return std::make_unique<HeadlessDriver>(); }

}  // namespace promptcraft::testing
