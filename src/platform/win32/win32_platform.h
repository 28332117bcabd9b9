// The platform on plain Win32 and the common controls. Each window of a layout becomes a
// top-level window; its tab control's pages and its frames become child windows that hold
// their controls, so hiding a page hides and disables everything on it. The dialog manager
// (IsDialogMessage) gives the Tab key, the arrow keys and access keys.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace promptcraft::platform::win32 {

struct Session;
struct Window;

class Win32Platform final : public Platform {
 public:
  explicit Win32Platform(HINSTANCE instance);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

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
  std::int32_t ShowMessageBox(std::string_view prompt, std::int32_t style,
                              std::string_view title) override;
  void ClearClipboard() override;
  void SetClipboardText(std::string_view text) override;
  int Run() override;

 private:
  Window* Find(std::string_view form) const;
  Window& Loaded(const Form& form) const;
  HWND ControlOf(const Form& form, std::string_view name) const;
  void Pump(const Form* until);
  bool PreTranslate(MSG& msg);

  std::unique_ptr<Session> session_;
  HWND clipboardOwner_ = nullptr;  // EmptyClipboard needs a window to make the owner
  bool clipboardRefused_ = false;  // the last clear found the clipboard held
};

}  // namespace promptcraft::platform::win32
