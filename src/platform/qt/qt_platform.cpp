#include "platform/qt/qt_platform.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/desktop.h"
#include "platform/qt/clipboard_keeper.h"
#include "platform/qt/frame_extents.h"
#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/session.h"

namespace promptcraft::platform {

// Qt starts on the session found reachable, so that it never aborts for want of one.
std::unique_ptr<Platform> MakeDesktopPlatform(int argc, char** argv) {
  std::optional<std::string> session = qt::ReachableSession();
  if (!session) return nullptr;
  qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*session));
  static int args = argc;
  return std::make_unique<qt::QtPlatform>(args, argv);
}

}  // namespace promptcraft::platform

namespace promptcraft::platform::qt {
QtPlatform::QtPlatform(int& argc, char** argv) {
  if (QApplication::instance() == nullptr) {
    ownApplication_ = std::make_unique<QApplication>(argc, argv);
  }
  // The program ends when no window is loaded any more, which it tracks itself: a window hidden
  // by its unload is gone, not merely closed.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallAccessibleTabs();
}

// The program's end, when the platform made the application: the copied code stays on the
// clipboard. A clipboard manager takes it from the application as it is destroyed; without one, a
// child process keeps serving it.
QtPlatform::~QtPlatform() {
  for (auto& window : windows_) delete window->built.window;
  if (ownApplication_ == nullptr || QGuiApplication::platformName() != "xcb") return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard() || ClipboardManagerRuns()) return;
  KeepServingClipboard(clipboard->text().toStdString());
}

QtPlatform::Window* QtPlatform::Find(const Form& form) const {
  for (const auto& w : windows_) {
    if (w->form == &form) return w.get();
  }
  return nullptr;
}

QtPlatform::Window& QtPlatform::Loaded(const Form& form) const {
  Window* window = Find(form);
  if (window == nullptr) NoSuch("window not loaded", form.Name());
  return *window;
}

QWidget* QtPlatform::ControlOf(const Form& form, std::string_view name) const {
  return Loaded(form).built.controls[ControlIndex(form.Layout(), name)];
}

// After End nothing reaches a handler.
void QtPlatform::Deliver(Form& form, std::string_view control) {
  if (ended_ || Find(form) == nullptr) return;
  form.Click(control);
}

// ---- Windows.

void QtPlatform::Load(Form& form) {
  if (ended_ || Find(form) != nullptr) return;
  auto window = std::make_unique<Window>();
  window->form = &form;
  window->built = BuildWindow(
      form.Layout(), [this, &form](std::string_view control) { Deliver(form, control); },
      [this, &form] { Unload(form); });
  if (window->built.firstFocus != nullptr) window->built.firstFocus->setFocus();
  windows_.push_back(std::move(window));
  // Loaded before its load handler runs, so that the handler may show the window.
  form.Form_Load();
}

void QtPlatform::Show(Form& form, Modality modality) {
  if (ended_) return;
  if (Find(form) == nullptr) Load(form);
  Window* window = Find(form);
  if (window == nullptr) return;
  FormWidget* widget = window->built.window;
  if (widget->isVisible()) {  // brought to the front, nothing more
    widget->raise();
    widget->activateWindow();
    return;
  }
  if (modality == Modality::kModal) widget->setWindowModality(Qt::ApplicationModal);
  widget->show();
  widget->raise();
  widget->activateWindow();
  if (modality == Modality::kModeless) return;
  QEventLoop loop;
  window->modalLoop = &loop;
  loop.exec();  // until the window is unloaded, or the program ends
}

void QtPlatform::Unload(Form& form) {
  auto it = std::ranges::find_if(windows_, [&](const auto& w) { return w->form == &form; });
  if (it == windows_.end()) return;
  std::unique_ptr<Window> window = std::move(*it);
  windows_.erase(it);
  Close(*window);
  if (windows_.empty()) QCoreApplication::exit(0);
}

// The widgets may be in the middle of delivering the event that unloads them.
void QtPlatform::Close(Window& window) {
  FormWidget* widget = window.built.window;
  widget->setObjectName(QString());
  widget->hide();
  widget->deleteLater();
  if (window.modalLoop != nullptr) window.modalLoop->quit();
}

void QtPlatform::End() {
  ended_ = true;
  for (auto& window : windows_) Close(*window);
  windows_.clear();
  QCoreApplication::exit(0);  // leaves every running event loop, a modal one's included
}

// The outer size, with the frame the window manager gives it even before it is first shown.
float QtPlatform::Width(const Form& form) const {
  QWidget& window = *Loaded(form).built.window;
  QMargins frame = FrameOf(window);
  return TwipsOf(window.width() + frame.left() + frame.right());
}

float QtPlatform::Height(const Form& form) const {
  QWidget& window = *Loaded(form).built.window;
  QMargins frame = FrameOf(window);
  return TwipsOf(window.height() + frame.top() + frame.bottom());
}

void QtPlatform::SetLeft(Form& form, float left) {
  QWidget& window = *Loaded(form).built.window;
  MoveFrame(window, {Pixels(left), FramePosition(window).y()});
}

void QtPlatform::SetTop(Form& form, float top) {
  QWidget& window = *Loaded(form).built.window;
  MoveFrame(window, {FramePosition(window).x(), Pixels(top)});
}

// The screen the program's windows stand on.
QScreen* QtPlatform::Screen() const {
  return windows_.empty() ? QGuiApplication::primaryScreen()
                          : windows_.front()->built.window->screen();
}

float QtPlatform::ScreenWidth() const { return TwipsOf(Screen()->geometry().width()); }
float QtPlatform::ScreenHeight() const { return TwipsOf(Screen()->geometry().height()); }

// ---- Controls.

void QtPlatform::SetCaption(Form& form, std::string_view button, std::string_view caption) {
  QWidget* widget = ControlOf(form, button);
  static_cast<QPushButton*>(widget)->setText(ToQString(caption));
  const ControlLayout& row = form.Layout().controls[ControlIndex(form.Layout(), button)];
  widget->setAccessibleName(ToQString(AccessibleName(form.Layout(), row, caption)));
}

// Qt's own default button would change the button's look and take Enter: the description says it.
void QtPlatform::MarkDefault(Form& form, std::string_view button, bool isDefault) {
  ControlOf(form, button)->setAccessibleDescription(isDefault ? "default" : "");
}

void QtPlatform::SetEnabled(Form& form, std::string_view button, bool enabled) {
  ControlOf(form, button)->setEnabled(enabled);
}

void QtPlatform::SetVisible(Form& form, std::string_view picture, bool visible) {
  ControlOf(form, picture)->setVisible(visible);
}

bool QtPlatform::IsSelected(const Form& form, std::string_view option) const {
  return static_cast<QRadioButton*>(ControlOf(form, option))->isChecked();
}

void QtPlatform::Select(Form& form, std::string_view option) {
  auto* radio = static_cast<QRadioButton*>(ControlOf(form, option));
  QSignalBlocker noClick(radio);
  radio->setChecked(true);
}

std::int16_t QtPlatform::CheckValue(const Form& form, std::string_view checkBox) const {
  return static_cast<QCheckBox*>(ControlOf(form, checkBox))->isChecked() ? 1 : 0;
}

std::string QtPlatform::Text(const Form& form, std::string_view textBox) const {
  return static_cast<TextBox*>(ControlOf(form, textBox))->Text();
}

void QtPlatform::SetPage(Form& form, std::string_view tabControl, std::int16_t page) {
  static_cast<TabControl*>(ControlOf(form, tabControl))->SetPage(page);
}

void QtPlatform::SetFocus(Form& form, std::string_view control) {
  ControlOf(form, control)->setFocus(Qt::OtherFocusReason);
}

// ---- The message box and the clipboard.

void QtPlatform::SetMessageBoxIcons(const MessageBoxIcons& icons) { qt::SetMessageBoxIcons(icons); }

std::int32_t QtPlatform::ShowMessageBox(std::string_view prompt, std::int32_t style,
                                        std::string_view title) {
  if (ended_) return 0;
  return RunMessageBox(prompt, style, title);
}

void QtPlatform::ClearClipboard() { QGuiApplication::clipboard()->clear(); }

void QtPlatform::SetClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
}

int QtPlatform::Run() {
  if (Ended()) return 0;
  return QApplication::exec();
}

}  // namespace promptcraft::platform::qt
