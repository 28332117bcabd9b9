// What the program needs of the windowing system, the message box and the clipboard. Every call
// comes from the one user-interface thread; handlers run one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/form.h"
#include "platform/layout.h"
#include "platform/message_box.h"

namespace promptcraft::platform {

enum class Modality { kModeless, kModal };

class Platform {
 public:
  virtual ~Platform() = default;

  // Windows. Load builds the window from its layout and runs its Form_Load before returning; the
  // window stays hidden. Show loads the window first when needed. Showing a window that is
  // already shown makes no second one, runs no Form_Load and brings it to the front; shown modal
  // it returns only once the window has closed, and the other windows take no input meanwhile.
  // Unload destroys the window; the close box does the same. The program ends when no window is
  // loaded any more, or at once on End, after which no handler runs.
  virtual void Load(Form& form) = 0;
  virtual void Show(Form& form, Modality modality) = 0;
  virtual void Unload(Form& form) = 0;
  virtual void End() = 0;

  // Geometry in twips: a window's outer size, frame and title bar included, and the whole screen.
  virtual float Width(const Form& form) const = 0;
  virtual float Height(const Form& form) const = 0;
  virtual void SetLeft(Form& form, float left) = 0;
  virtual void SetTop(Form& form, float top) = 0;
  virtual float ScreenWidth() const = 0;
  virtual float ScreenHeight() const = 0;

  // Controls, by their names in the window's layout.
  virtual void SetCaption(Form& form, std::string_view button, std::string_view caption) = 0;
  virtual void SetEnabled(Form& form, std::string_view button, bool enabled) = 0;
  virtual void SetVisible(Form& form, std::string_view picture, bool visible) = 0;
  // Tells a screen reader that the button is, or no longer is, the one the window marks as its
  // choice of default; nothing visible changes and Enter still presses no button.
  virtual void MarkDefault(Form& form, std::string_view button, bool isDefault) = 0;
  virtual bool IsSelected(const Form& form, std::string_view option) const = 0;
  // Selecting from code clears the others of the option's frame and reports no click.
  virtual void Select(Form& form, std::string_view option) = 0;
  virtual std::int16_t CheckValue(const Form& form, std::string_view checkBox) const = 0;
  // A line break in a text box reads as carriage return + line feed.
  virtual std::string Text(const Form& form, std::string_view textBox) const = 0;
  virtual void SetPage(Form& form, std::string_view tabControl, std::int16_t page) = 0;
  virtual void SetFocus(Form& form, std::string_view control) = 0;

  // Where the message box is drawn by the program rather than by the desktop, it shows these
  // pictures, and no icon it was not given.
  virtual void SetMessageBoxIcons(const MessageBoxIcons& icons) { (void)icons; }

  // The message box: modal; returns the number of the button that closed it.
  virtual std::int32_t ShowMessageBox(std::string_view prompt, std::int32_t style,
                                      std::string_view title) = 0;

  // The clipboard: the text replaces everything it held.
  virtual void ClearClipboard() = 0;
  virtual void SetClipboardText(std::string_view text) = 0;

  // Delivers events to handlers, one at a time, until the program ends; returns the exit code.
  virtual int Run() = 0;
};

}  // namespace promptcraft::platform
