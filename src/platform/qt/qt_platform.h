// The platform on Qt 6 Widgets: each window is built from its layout table.
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/qt_controls.h"

namespace promptcraft::platform::qt {

class QtPlatform final : public Platform {
 public:
  // Uses the running QApplication, or makes one from the arguments.
  QtPlatform(int& argc, char** argv);
  ~QtPlatform() override;

  void Load(Form& form) override;
  // Loads the form first when it is not loaded yet. A modal call returns only after the form is
  // unloaded or the program has ended, so the form may no longer be loaded when it comes back.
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
  void SetMessageBoxIcons(const MessageBoxIcons& icons) override;
  std::int32_t ShowMessageBox(std::string_view prompt, std::int32_t style,
                              std::string_view title) override;
  void ClearClipboard() override;
  void SetClipboardText(std::string_view text) override;
  int Run() override;

  // No window is loaded any more, or the program was ended.
  bool Ended() const { return ended_ || windows_.empty(); }

 private:
  // A form counts as loaded exactly while it has an entry of this kind in the list, which Find
  // searches by the form's address.
  struct Window {
    Form* form;
    BuiltWindow built;
    // Points to the event loop on the stack of Show while a modal form waits; Close quits it so
    // that Show can return. Null for a modeless window.
    QEventLoop* modalLoop = nullptr;
  };

  Window* Find(const Form& form) const;
  // For calls that need a loaded form: a missing one is reported through NoSuch, where Find gives
  // null.
  Window& Loaded(const Form& form) const;
  QWidget* ControlOf(const Form& form, std::string_view name) const;
  void Deliver(Form& form, std::string_view control);
  void Close(Window& window);
  QScreen* Screen() const;

  // Null when a QApplication was already running. The destructor deletes the remaining windows in
  // its body, before this member goes, since widgets must not outlive the application.
  std::unique_ptr<QApplication> ownApplication_;
  std::vector<std::unique_ptr<Window>> windows_;
  // Never reset: after End, Load, Show and Deliver do nothing and ShowMessageBox answers 0.
  bool ended_ = false;
};

}  // namespace promptcraft::platform::qt
