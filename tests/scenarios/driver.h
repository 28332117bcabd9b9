// Acts on the running program as a user would, through one backend's real controls. The same
// scenarios run through the driver of every backend.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace promptcraft::testing {

class Driver {
 public:
  virtual ~Driver() = default;

  // Starts the program and runs the steps one at a time from inside its event loop, whichever
  // loop is waiting (a modal window's or the message box's), each once the program has handled
  // what the step before did. Steps left when the program has ended still run, to look at what
  // remains. Returns false when the program waited for input that the steps never gave.
  virtual bool Run(std::vector<std::function<void()>> steps) = 0;

  // ---- The user's actions. A window is named "frmMain" or "frmAbout"; `control` may name a
  // menu item, which the driver reaches through its menu.
  virtual void Click(std::string_view window, std::string_view control) = 0;
  virtual void ClickTab(std::string_view window, std::string_view tabControl, int page) = 0;
  // A "\n" in the text is the Enter key.
  virtual void Type(std::string_view window, std::string_view textBox, std::string_view text) = 0;
  virtual void Paste(std::string_view window, std::string_view textBox, std::string_view text) = 0;
  // "Tab", "Shift+Tab", "Alt+S", "Enter", "Escape", "Up", "Down", "Left", "Right", or a letter
  // alone, to the active window.
  virtual void Press(std::string_view key) = 0;
  virtual void CloseBox(std::string_view window) = 0;
  virtual void Move(std::string_view window, float left, float top) = 0;
  // Presses the button with this answer number (1 OK, 2 Cancel, ... 6 Yes, 7 No).
  virtual void AnswerMessageBox(std::int32_t answer) = 0;

  // ---- What the user sees.
  struct ControlView {
    std::string caption;
    std::string text;
    int value = 0;  // option 1: selected; check box 1: checked; tab control: the current page
    bool enabled = false;
    bool visible = false;
  };
  struct Geometry {
    float left = 0;
    float top = 0;
    float width = 0;  // outer, frame and title bar included
    float height = 0;
  };
  struct MessageBoxView {
    std::string prompt;
    std::int32_t style = 0;
    std::string title;
  };
  virtual std::optional<ControlView> Control(std::string_view window, std::string_view control) = 0;
  virtual std::vector<std::string> OpenWindows() = 0;
  virtual std::optional<Geometry> WindowGeometry(std::string_view window) = 0;
  virtual float ScreenWidth() = 0;
  virtual float ScreenHeight() = 0;
  virtual std::string Focus() = 0;     // "frmMain.txtTitle"
  virtual std::string OpenMenu() = 0;  // "mnuFilE", or empty
  virtual std::optional<MessageBoxView> OpenMessageBox() = 0;
  virtual std::string ClipboardText() = 0;
  virtual bool Ended() = 0;
  // Whether a program may place its windows; on Wayland the compositor alone does.
  virtual bool PlacesWindows() { return true; }
};

// Each backend's scenario test program defines this.
std::unique_ptr<Driver> MakeDriver();

}  // namespace promptcraft::testing
