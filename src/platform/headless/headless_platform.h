// An in-memory platform that behaves as a real one does, for tests that need no display: option
// groups per frame, pages that hide their controls, the tab order and access keys, text limits,
// modal windows that wait in their own event loop, the message box and the clipboard.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace promptcraft::platform {

class HeadlessPlatform final : public Platform {
 public:
  // The frame drawn around a fixed-border window at 96 dots per inch, in twips.
  static constexpr float kBorder = 90;
  static constexpr float kTitleBar = 285;
  static constexpr float kMenuBar = 240;

  HeadlessPlatform(float screenWidth, float screenHeight);
  ~HeadlessPlatform() override;

  // ---- Platform.
  void Load(Form& form) override;
  void Show(Form& form, Modality modality) override;
  void Unload(Form& form) override;
  void End() override;
  float Width(const Form& form) const override;
  float Height(const Form& form) const override;
  void SetLeft(Form& form, float left) override;
  void SetTop(Form& form, float top) override;
  float ScreenWidth() const override { return screenWidth_; }
  float ScreenHeight() const override { return screenHeight_; }
  void SetCaption(Form& form, std::string_view button, std::string_view caption) override;
  void SetEnabled(Form& form, std::string_view button, bool enabled) override;
  void SetVisible(Form& form, std::string_view picture, bool visible) override;
  void MarkDefault(Form& form, std::string_view button, bool isDefault) override;
  bool IsSelected(const Form& form, std::string_view option) const override;
  void Select(Form& form, std::string_view option) override;
  std::int16_t CheckValue(const Form& form, std::string_view checkBox) const override;
  std::string Text(const Form& form, std::string_view textBox) const override;
  void SetPage(Form& form, std::string_view tabControl, std::int16_t page) override;
  void SetFocus(Form& form, std::string_view control) override;
  std::int32_t ShowMessageBox(std::string_view prompt, std::int32_t style,
                              std::string_view title) override;
  void ClearClipboard() override;
  void SetClipboardText(std::string_view text) override;
  int Run() override;

  // ---- The user's input, queued: each task runs as one user action between two events, in
  // whichever event loop is waiting, a modal window's or the message box's included.
  void Post(std::function<void()> task);
  // A modal wait ran out of input, so the program was ended to let the test go on.
  bool Stalled() const { return stalled_; }

  // ---- What a user does. Input that a modal window or the message box blocks, or that aims at
  // a hidden or disabled control, has no effect; each says whether it reached its target.
  bool Click(std::string_view window, std::string_view control);
  bool ClickTab(std::string_view window, std::string_view tabControl, int page);
  bool Type(std::string_view window, std::string_view textBox, std::string_view text);
  bool Paste(std::string_view window, std::string_view textBox, std::string_view text);
  // Goes to the active window: "Tab", "Shift+Tab", "Alt+" and a letter, "Enter", "Escape",
  // "Up", "Down", "Left", "Right", or a letter alone to choose an item of the open menu.
  bool Press(std::string_view key);
  bool PressCloseBox(std::string_view window);
  bool Move(std::string_view window, float left, float top);
  bool AnswerMessageBox(std::int32_t button);
  // Another program's content, in a format of its own naming.
  void PutOnClipboard(std::string_view format, std::string_view data);

  // ---- What a user sees.
  struct ControlView {
    std::string caption;
    std::string text;
    int value = 0;  // option 1: selected; check box 1: checked; tab control: the page
    bool enabled = false;
    bool visible = false;        // on the screen: itself, its containers, its page and its window
    std::string accessibleName;  // what a screen reader calls it
    bool markedDefault = false;  // a screen reader hears it is the chosen default
  };
  struct MessageBoxSeen {
    std::string prompt;
    std::int32_t style = 0;
    std::string title;
  };
  std::optional<ControlView> View(std::string_view window, std::string_view control) const;
  std::vector<std::string> OpenWindows() const;  // in the order they were loaded
  struct Geometry {
    float left = 0;
    float top = 0;
    float width = 0;  // outer, frame and title bar included
    float height = 0;
  };
  std::optional<Geometry> WindowGeometry(std::string_view window) const;
  std::string Focus() const;     // "window.control"; empty when no window is active
  std::string OpenMenu() const;  // the open menu of the active window, or empty
  bool MessageBoxOpen() const { return boxOpen_; }
  const std::optional<MessageBoxSeen>& LastMessageBox() const { return lastBox_; }
  const std::map<std::string, std::string>& Clipboard() const { return clipboard_; }
  bool Ended() const { return ended_; }

  // The one text format the program sets.
  static constexpr std::string_view kTextFormat = "text/plain;charset=utf-8";

 private:
  struct Control;
  struct Window;

  Window* Find(std::string_view window) const;
  Window& Loaded(const Form& form) const;
  Control& ControlOf(const Window& window, std::string_view name) const;
  static std::size_t IndexOf(const Window& window, const Control& control);
  bool OnScreen(const Window& window, const Control& control) const;
  bool Usable(const Window& window, const Control& control) const;
  bool TakesInput(const Window& window) const;
  Window* Active() const;
  void Pump(const std::function<bool()>& done, bool nested);
  void SelectInGroup(Window& window, Control& option);
  void MoveFocus(Window& window, bool forward);
  void RepairFocus(Window& window);
  void TypeInto(Control& box, std::string_view text, bool asOnePaste);
  bool TypeOrPaste(std::string_view window, std::string_view textBox, std::string_view text,
                   bool asOnePaste);
  bool PressAccessKey(Window& window, char key);
  bool PressArrow(Window& window, int step);
  void Deliver(Window& window, std::string_view control);

  float screenWidth_;
  float screenHeight_;
  std::vector<std::unique_ptr<Window>> windows_;  // the loaded ones, in the order of loading
  std::vector<const Form*> modal_;                // the modal windows shown, innermost last
  const Form* active_ = nullptr;
  bool boxOpen_ = false;
  std::int32_t boxAnswer_ = 0;
  std::optional<MessageBoxSeen> lastBox_;
  std::map<std::string, std::string> clipboard_;
  std::deque<std::function<void()>> input_;
  bool ended_ = false;
  bool stalled_ = false;
};

}  // namespace promptcraft::platform
