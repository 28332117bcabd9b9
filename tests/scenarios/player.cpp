/*
 * Turns a scenario into steps for a Driver and compares what the user would see with what the
 * scenario expects, all as text. Play makes two steps of each scenario step: Perform carries out
 * its action, then Observe reads each expected key. Observe picks the reader by the form of the
 * key, and an unknown key fails the test, while a window, control or box that is not there gives
 * an ordinary answer such as "not open". Each scenario is a test case of its own with a new
 * driver, so no state passes from one case to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "scenarios/scenario.h"

namespace promptcraft::testing {
namespace {

struct Target {
  // The control is empty when only a window was named. In an observation it still carries the
  // property, as in "Command1.font".
  std::string window;
  std::string control;
};

// "frmAbout.Command1" names its window; a bare name is on the composer window.
Target Split(const std::string& target) {
  if (target.starts_with("frm")) {
    auto dot = target.find('.');
    if (dot == std::string::npos) return {target, ""};
    // Cut at the first dot: "frmAbout.Command1.font" gives frmAbout and "Command1.font", and
    // Observe cuts the property off at the last one.
    return {target.substr(0, dot), target.substr(dot + 1)};
  }
  return {"frmMain", target};
}

// The stream's default format gives six significant digits and no trailing zeros, so 2167.5 reads
// "2167.5" and 1305 reads "1305"; expected values have to be written that way.
std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string Flag(bool value) { return value ? "true" : "false"; }

// The label that a failure message shows for the step. It does not affect how the step is played.
std::string Describe(const Action& a) {
  switch (a.kind) {
    case Action::Kind::kLook:
      return "look";
    case Action::Kind::kClick:
      return "click " + a.target;
    case Action::Kind::kClickTab:
      return "click tab " + std::to_string(a.number);
    case Action::Kind::kType:
      return "type into " + a.target;
    case Action::Kind::kPaste:
      return "paste into " + a.target;
    case Action::Kind::kPress:
      return "press " + a.text;
    case Action::Kind::kCloseBox:
      return "close box of " + a.target;
    case Action::Kind::kMove:
      return "move " + a.target;
    case Action::Kind::kAnswer:
      return "answer " + std::to_string(a.number);
  }
  return "";
}

void Perform(Driver& driver, const Action& a) {
  Target t = Split(a.target);
  switch (a.kind) {
    case Action::Kind::kLook:
      break;
    case Action::Kind::kClick:
      driver.Click(t.window, t.control);
      break;
    case Action::Kind::kClickTab:
      // The action carries only a page number, so the window and the tab control are fixed here.
      driver.ClickTab("frmMain", "tabMsg", a.number);
      break;
    case Action::Kind::kType:
      driver.Type(t.window, t.control, a.text);
      break;
    case Action::Kind::kPaste:
      driver.Paste(t.window, t.control, a.text);
      break;
    case Action::Kind::kPress:
      driver.Press(a.text);
      break;
    case Action::Kind::kCloseBox:
      driver.CloseBox(t.window);
      break;
    case Action::Kind::kMove:
      driver.Move(t.window, a.x, a.y);
      break;
    case Action::Kind::kAnswer:
      driver.AnswerMessageBox(a.number);
      break;
  }
}

// A real desktop places windows on whole pixels.
constexpr float kOnePixel = 15;

// Each line break, CR LF, CR or LF alike, as the box shows it: a new line.
std::string Lines(std::string_view text) {
  std::string lines;
  for (std::size_t at = 0; at < text.size(); ++at) {
    lines += text[at] == '\r' ? '\n' : text[at];
    // Skips the LF of a CR LF pair, which has already given its new line: "a\r\nb" becomes "a\nb".
    // The length is checked first because a CR may be the last character.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
  }
  return lines;
}

std::string ObserveWindow(Driver& driver, const std::string& window, const std::string& what) {
  // The name is checked before the window is looked up, so a mistyped key fails even while the
  // window is closed.
  if (what != "left" && what != "top" && what != "centred") {
    ADD_FAILURE() << "no such observation of a window: " << window << "." << what;
    return "";
  }
  auto geometry = driver.WindowGeometry(window);
  if (!geometry) return "not open";
  if (what == "left") return Number(geometry->left);
  if (what == "top") return Number(geometry->top);
  // On a screen 9600 wide, a window of 5265 belongs at 4800 - 2632.5 = 2167.5. That is 144.5
  // pixels, where no whole-pixel desktop can put it, hence the tolerance of one pixel.
  float left = driver.ScreenWidth() / 2 - geometry->width / 2;
  float top = driver.ScreenHeight() / 2 - geometry->height / 2;
  return Flag(std::abs(geometry->left - left) <= kOnePixel &&
              std::abs(geometry->top - top) <= kOnePixel);
}

// Where a window stands, which the program decides only where the desktop lets it.
bool IsPlacement(const std::string& what) {
  return what.ends_with("centred") || what.ends_with(".left") || what.ends_with(".top");
}

std::string ObserveBox(Driver& driver, const std::string& what) {
  if (what != "box" && what != "box.prompt" && what != "box.style" && what != "box.title") {
    ADD_FAILURE() << "no such observation of the message box: " << what;
    return "";
  }
  auto box = driver.OpenMessageBox();
  if (what == "box") return box ? "open" : "none";
  if (!box) return "no box";
  // Only the prompt has its line breaks evened out, so a scenario writes "\n" whichever kind the
  // box holds. The style and title must match exactly.
  if (what == "box.prompt") return Lines(box->prompt);
  if (what == "box.style") return std::to_string(box->style);
  return box->title;
}

std::string ObserveControl(Driver& driver, const Target& t, const std::string& property) {
  const std::string properties[] = {"caption", "text",   "value",  "enabled",
                                    "visible", "spoken", "default"};
  if (std::find(std::begin(properties), std::end(properties), property) == std::end(properties)) {
    ADD_FAILURE() << "no such observation of a control: " << t.window << "." << t.control << "."
                  << property;
    return "";
  }
  auto view = driver.Control(t.window, t.control);
  if (!view) return "not open";
  if (property == "caption") return view->caption;
  if (property == "text") return view->text;
  if (property == "value") return std::to_string(view->value);
  if (property == "enabled") return Flag(view->enabled);
  if (property == "spoken") return view->spoken;
  if (property == "default") return Flag(view->markedDefault);
  // Only "visible" can be left here, since the list above lets no other name through. A property
  // added to the list without a branch of its own would wrongly read as visibility.
  return Flag(view->visible);
}

}  // namespace

// An Action with nothing set, so the default kind has to be kLook.
Action Look() { return {}; }
// Here and below, designated initialisers must follow the order in which Action declares its
// fields; those left out keep their defaults.
Action Click(std::string target) { return {.kind = Action::Kind::kClick, .target = target}; }
Action ClickTab(int page) { return {.kind = Action::Kind::kClickTab, .number = page}; }
Action Type(std::string textBox, std::string text) {
  return {.kind = Action::Kind::kType, .target = textBox, .text = text};
}
Action Paste(std::string textBox, std::string text) {
  return {.kind = Action::Kind::kPaste, .target = textBox, .text = text};
}
Action Press(std::string key) { return {.kind = Action::Kind::kPress, .text = key}; }
Action CloseBox(std::string window) { return {.kind = Action::Kind::kCloseBox, .target = window}; }
Action Move(std::string window, float left, float top) {
  return {.kind = Action::Kind::kMove, .target = window, .x = left, .y = top};
}
Action Answer(int button) { return {.kind = Action::Kind::kAnswer, .number = button}; }

std::string Observe(Driver& driver, const std::string& what) {
  if (what == "windows") {
    auto windows = driver.OpenWindows();
    // Sorted so that the expected text does not depend on the order in which a driver lists its
    // windows: both open always read "frmAbout,frmMain".
    std::sort(windows.begin(), windows.end());
    std::string joined;
    for (const auto& w : windows) joined += (joined.empty() ? "" : ",") + w;
    return joined;
  }
  if (what == "focus") return driver.Focus();
  if (what == "menu") return driver.OpenMenu();
  if (what == "clipboard") return driver.ClipboardText();
  if (what == "ended") return Flag(driver.Ended());
  // The dot is part of the prefix, so "boxes" is not taken for a message box key and ends as an
  // unknown one.
  if (what == "box" || what.starts_with("box.")) return ObserveBox(driver, what);
  // "frmAbout.centred" or "cmd1.caption": a bare name is a control's, so a window is named.
  Target t = Split(what);
  auto dot = t.control.rfind('.');
  if (dot == std::string::npos) {
    if (what.starts_with("frm")) return ObserveWindow(driver, t.window, t.control);
    ADD_FAILURE() << "no such observation: " << what;
    return "";
  }
  return ObserveControl(driver, {t.window, t.control.substr(0, dot)}, t.control.substr(dot + 1));
}

void Play(Driver& driver, const Scenario& scenario) {
  std::vector<std::function<void()>> steps;
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    const Step& step = scenario.steps[i];
    // Copied into both functions below, because it is gone by the time they run. The step is held
    // by reference instead, so the scenario must outlive the call to Run.
    std::string where = "step " + std::to_string(i + 1) + " (" + Describe(step.action) + ")";
    // The action and the look after it are two steps: an action that opens a modal window
    // returns only when it closes, and the look must happen while it is open.
    steps.push_back([&driver, &step, where] {
      // Set inside the step, since a trace lasts only for its scope and the steps run later. Steps
      // played within a modal window also show the trace of the action that opened it.
      SCOPED_TRACE(where);
      Perform(driver, step.action);
    });
    steps.push_back([&driver, &step, where] {
      SCOPED_TRACE(where);
      for (const Expect& e : step.expect) {
        // Skipped rather than failed, as the position is then not the program's doing; the step's
        // other expectations still count.
        if (!driver.PlacesWindows() && IsPlacement(e.what)) continue;
        EXPECT_EQ(Observe(driver, e.what), e.is) << e.what;
      }
    });
  }
  EXPECT_TRUE(driver.Run(std::move(steps)))
      << "the program waited in a modal window or message box when the steps ran out";
}

// The same cases on every backend: each backend's program links its own MakeDriver.
class ScenarioTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(ScenarioTest, PlaysAsAUserWould) {
  auto driver = MakeDriver();
  Play(*driver, GetParam());
}

// GoogleTest uses the scenario's name as the test's name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Wizard, ScenarioTest, ::testing::ValuesIn(AllScenarios()),
                         [](const auto& info) { return info.param.name; });

}  // namespace promptcraft::testing
