// The platform in a web page: each window is a positioned element built from its layout table,
// each control an element whose id is the control's name. The page's script only forwards DOM
// events here (web_glue.js); every rule of the windows is in this backend's C++.
#pragma once

#include <emscripten/val.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/web/web_window.h"

namespace promptcraft::platform::web {

// What the page's glue reports, with the numbers web_glue.js sends.
enum class Event {
  kClick = 0,
  kChange = 1,
  kBeforeInput = 2,
  kKeyDown = 3,
  kFocusIn = 4,
  kMouseDown = 5,
  kPointerMove = 6,
  kPointerUp = 7,
  kAnswer = 8,
  kDraw = 9,
  kDismiss = 10,
};

class WebPlatform final : public Platform {
 public:
  WebPlatform();
  ~WebPlatform() override;

  void Load(Form& form) override;
  void Show(Form& form, Modality modality) override;
  void Unload(Form& form) override;
  void End() override;
  float Width(const Form& form) const override;
  float Height(const Form& form) const override;
  void SetLeft(Form& form, float left) override;
  void SetTop(Form& form, float top) override;
  float ScreenWidth() const override;
  float ScreenHeight() const override;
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
  void SetMessageBoxIcons(const MessageBoxIcons& icons) override { icons_ = icons; }
  std::int32_t ShowMessageBox(std::string_view prompt, std::int32_t style,
                              std::string_view title) override;
  void ClearClipboard() override;
  void SetClipboardText(std::string_view text) override;
  // The browser runs the events from here on: returns to it, leaving main's objects alive.
  int Run() override;

  // One DOM event, forwarded by the glue: `window` is a window's serial number, `target` a
  // message-box answer; the platform finds the rest from the event's element.
  void OnEvent(Event event, int window, int target);

 private:
  WebWindow* BySerial(int serial) const;
  WebWindow& Loaded(const Form& form) const;
  int IndexOf(const WebWindow& window, std::string_view control) const;
  WebWindow* Active() const;
  void Activate(WebWindow& window);
  void UpdateInert();
  void FinishIfLast();
  void Deliver(WebWindow& window, std::string_view name);
  void OnDrag(Event event, emscripten::val e);
  static int IndexOf(emscripten::val element);
  void OnClick(WebWindow& window, emscripten::val e);
  void OnMouseDown(WebWindow& window, emscripten::val e);

  // Focus and keys: web_keys.cpp.
  bool Usable(const WebWindow& window, int index) const;
  void FocusControl(WebWindow& window, int index);
  void RepairFocus(WebWindow& window);
  bool HoldsFocus(const WebWindow& window, int index) const;
  void MoveFocus(WebWindow& window, bool forward);
  void OnKeyDown(emscripten::val e);
  bool PressAccessKey(WebWindow& window, char letter);
  void PressControl(WebWindow& window, int index);
  void OpenMenu(WebWindow& window, int menu);
  void CloseMenu(WebWindow& window);
  void ShowPage(WebWindow& window, int tabControl, int page);
  void OnBeforeInput(WebWindow& window, int index, emscripten::val e);
  void OnOptionEvent(WebWindow& window, int index, bool isChange);

  // The message box and the clipboard: web_message_box.cpp, web_clipboard.cpp.
  void AnswerMessageBox(int answer);
  void OnMessageBoxKey(emscripten::val e);
  void ShowCopyByHand(std::string_view text);

  emscripten::val screen_;
  std::vector<std::unique_ptr<WebWindow>> windows_;
  int nextSerial_ = 1;
  int nextZ_ = 1;
  const Form* active_ = nullptr;
  int reportedOption_ = -1;  // the option whose click came before its change
  struct Drag {
    int serial = 0;
    double startX = 0, startY = 0, left = 0, top = 0;
  } drag_;
  struct Box {
    emscripten::val element = emscripten::val::undefined();
    std::vector<emscripten::val> buttons;
    std::vector<int> answers;
    int escapeAnswer = 0;  // none
    int token = 0;
    int answer = 0;
  };
  std::unique_ptr<Box> box_;
  MessageBoxIcons icons_;
  int nextToken_ = 1;
  bool ended_ = false;
};

}  // namespace promptcraft::platform::web
