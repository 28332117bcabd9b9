// The platform on plain Win32 and the common controls. Each window of a layout becomes a
// top-level window; its tab control's pages and its frames become child windows that hold
// their controls, so hiding a page hides and disables everything on it. The dialog manager
// (IsDialogMessage) gives the Tab key, the arrow keys and access keys.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace promptcraft::platform::win32 {

class Win32Platform final : public Platform {
 public:
  explicit Win32Platform(HINSTANCE instance);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  // ---- Platform.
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

  // ---- What tests need to act on the real windows and to see what the message box was asked.
  HWND WindowHandle(std::string_view form) const;  // null when not loaded
  HWND ControlHandle(std::string_view form, std::string_view control) const;
  struct MessageBoxRequest {
    std::string prompt;
    std::int32_t style = 0;
    std::string title;
  };
  // The request of the message box that is open, while MessageBoxW waits for its answer.
  const std::optional<MessageBoxRequest>& OpenMessageBox() const { return box_; }
  bool Ended() const { return ended_; }

  // How long the clipboard is waited for when another program holds it open.
  static constexpr std::chrono::milliseconds kClipboardPatience{1000};
  static constexpr std::string_view kNotCopiedTitle = "Promptcraft";
  static constexpr std::string_view kNotCopied =
      "The code was not copied: another program is holding the clipboard open. "
      "Please try again in a moment.";

  struct Window;

 private:
  struct Control;

  Window* Find(std::string_view form) const;
  Window& Loaded(const Form& form) const;
  Control& ControlOf(const Window& window, std::string_view name) const;
  void Pump(const Form* until);
  bool PreTranslate(MSG& msg);
  bool OpenClipboardWithin(std::chrono::milliseconds patience);

  HINSTANCE instance_;
  HWND clipboardOwner_ = nullptr;                 // EmptyClipboard needs a window to make the owner
  std::vector<std::unique_ptr<Window>> windows_;  // the loaded ones, in the order of loading
  std::optional<MessageBoxRequest> box_;
  std::vector<HWND> delivering_;   // the windows whose handlers are running, innermost last
  bool clipboardRefused_ = false;  // the last clear found the clipboard held
  bool ended_ = false;

  friend struct WindowProcs;
};

}  // namespace promptcraft::platform::win32
