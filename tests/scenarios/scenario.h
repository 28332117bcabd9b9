// Scenarios as data: user steps and what must be seen after each, played through a driver.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "scenarios/driver.h"

namespace promptcraft::testing {

struct Action {
  enum class Kind { kLook, kClick, kClickTab, kType, kPaste, kPress, kCloseBox, kMove, kAnswer };
  Kind kind = Kind::kLook;
  std::string target = {};  // "optYN" on the composer window, or "frmAbout.Command1"
  std::string text = {};
  float x = 0;
  float y = 0;
  int number = 0;
};

Action Look();
Action Click(std::string target);
Action ClickTab(int page);  // a tab of the composer window's tabMsg
Action Type(std::string textBox, std::string text);
Action Paste(std::string textBox, std::string text);
Action Press(std::string key);
Action CloseBox(std::string window);
Action Move(std::string window, float left, float top);
Action Answer(int button);

// `what` names an observation:
//   "windows"            the open windows, sorted, comma-separated
//   "focus", "menu", "clipboard", "ended"
//   "box"                "open" or "none"; "box.prompt", "box.style", "box.title"; the prompt
//                        as the box shows it, each line break (CR LF, CR or LF) a line feed
//   "frmAbout.centred"   "true" when the window stands in the middle of the screen
//   "frmAbout.left", "frmAbout.top"
//   "cmd1.caption", "frmAbout.Command1.visible": caption, text, value, enabled or visible of a
//                        control, on the composer window unless a window is named
// Any other key fails the case.
struct Expect {
  std::string what;
  std::string is;
};

struct Step {
  Action action;
  std::vector<Expect> expect = {};
};

struct Scenario {
  std::string name;
  std::vector<Step> steps;
};

// Test names and failure messages show a scenario by its name.
inline void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// Every scenario, for every backend.
std::vector<Scenario> AllScenarios();

// Reads one observation as text.
std::string Observe(Driver& driver, const std::string& what);

// Plays a scenario and reports every expectation that failed, with its step.
void Play(Driver& driver, const Scenario& scenario);

}  // namespace promptcraft::testing
