#include "qt_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <map>

#include "composer_window/composer_layout.h"
#include "platform/qt/qt_test_access.h"
#include "shell/about_layout.h"

namespace promptcraft::testing {
namespace {

using platform::qt::Pixels;
using platform::qt::ToQString;
using platform::qt::TwipsOf;

// How long the driver waits for what a step needs before it fails the test: far longer than
// any step takes, so only a fault reaches it.
constexpr int kPatienceMs = 10000;

bool WaitFor(const std::function<bool()>& condition, const char* what) {
  if (QTest::qWaitFor(condition, kPatienceMs)) return true;
  ADD_FAILURE() << "gave up waiting for " << what;
  return false;
}

std::vector<QWidget*> ModalWindows() {
  std::vector<QWidget*> modal;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowModality() != Qt::NonModal) modal.push_back(w);
  }
  return modal;
}

QDialog* OpenBox() { return platform::qt::ShownMessageBox(); }

// The widget a control's name stands for, where the user aims: the backend names each widget
// after its row of the window's table.
QWidget* FindControl(QWidget* window, std::string_view name) {
  return window->findChild<QWidget*>(ToQString(name));
}

QTabBar* FindStrip(QWidget* window, std::string_view name) {
  QWidget* tabs = FindControl(window, name);
  return tabs ? tabs->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Whether a widget is one of its window's controls, rather than a part of one.
bool IsControl(const QWidget* widget) {
  const platform::WindowLayout* layout = nullptr;
  if (widget->window()->objectName() == "frmMain") layout = &kComposerLayout;
  if (widget->window()->objectName() == "frmAbout") layout = &kAboutLayout;
  return layout != nullptr &&
         platform::FindControl(*layout, widget->objectName().toStdString()) != nullptr;
}

// What a control shows as its caption; a check box wraps its caption to its width.
std::string CaptionOf(const QWidget* widget) {
  if (auto* check = qobject_cast<const QCheckBox*>(widget))
    return check->text().replace('\n', ' ').toStdString();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget))
    return button->text().toStdString();
  if (auto* frame = qobject_cast<const QGroupBox*>(widget)) return frame->title().toStdString();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text().toStdString();
  return "";
}

// A button pressed by its access key is drawn down before it reports its click.
bool AnyButtonDown() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
      if (button->isDown()) return true;
    }
  }
  return false;
}

const std::map<std::string_view, std::pair<Qt::Key, Qt::KeyboardModifiers>>& Keys() {
  static const std::map<std::string_view, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
      {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
      {"Shift+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
      {"Enter", {Qt::Key_Return, Qt::NoModifier}},
      {"Escape", {Qt::Key_Escape, Qt::NoModifier}},
      {"Up", {Qt::Key_Up, Qt::NoModifier}},
      {"Down", {Qt::Key_Down, Qt::NoModifier}},
      {"Left", {Qt::Key_Left, Qt::NoModifier}},
      {"Right", {Qt::Key_Right, Qt::NoModifier}},
  };
  return keys;
}

}  // namespace

int& ApplicationArgc() {
  static int argc = 1;
  return argc;
}

char** ApplicationArgv() {
  static char name[] = "promptcraft";
  static char* argv[] = {name, nullptr};
  return argv;
}

void EnsureApplication() {
  [[maybe_unused]] static QApplication* application = nullptr;
  if (QApplication::instance() == nullptr) {
    application = new QApplication(ApplicationArgc(), ApplicationArgv());
  }
}

QtDriver::QtDriver() : platform_(ApplicationArgc(), ApplicationArgv()) {}

bool QtDriver::PlacesWindows() { return QGuiApplication::platformName() != "wayland"; }

QWidget* QtDriver::FindWindow(std::string_view name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == ToQString(name) && w->isVisible()) return w;
  }
  return nullptr;
}

// ---- Running the steps inside whichever event loop waits.

bool QtDriver::Run(std::vector<std::function<void()>> steps) {
  steps_ = std::move(steps);
  // Each run starts on an empty clipboard, which a compositor that keeps the clipboard of ended
  // programs (Weston does) would otherwise carry over from the run before. On Wayland only a
  // window with the keyboard may set it, so this waits for the first window.
  steps_.insert(steps_.begin(), [] { QGuiApplication::clipboard()->setText(QString()); });
  next_ = 0;
  QTimer::singleShot(0, &ticks_, [this] { Tick(); });
  app_.Main();
  platform_.Run();
  while (next_ < steps_.size()) steps_[next_++]();  // look at what the ended program left
  return !stalled_;
}

// New windows are on the screen and the modal one has the keyboard.
bool QtDriver::Settled() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowHandle() && !w->windowHandle()->isExposed()) return false;
  }
  // The keyboard goes to the modal window, or else to a window of the program.
  auto modal = ModalWindows();
  if (modal.empty()) {
    // A window the last step showed has the keyboard, as it has for a user; on Wayland the
    // compositor gives it only once the window is mapped.
    for (const char* name : {"frmMain", "frmAbout"}) {
      QWidget* shown = FindWindow(name);
      if (shown == nullptr || std::ranges::find(shownBefore_, shown) != shownBefore_.end())
        continue;
      if (QGuiApplication::focusWindow() == shown->windowHandle()) continue;
      shown->activateWindow();
      return false;
    }
    if (QGuiApplication::focusWindow() != nullptr || QApplication::activePopupWidget()) return true;
    QWidget* main = FindWindow("frmMain");
    if (main == nullptr) main = FindWindow("frmAbout");
    if (main == nullptr) return true;
    main->activateWindow();
    return false;
  }
  QWidget* top = modal.back();
  if (QGuiApplication::focusWindow() == top->windowHandle()) return true;
  top->activateWindow();
  return false;
}

void QtDriver::Tick() {
  // A step that spins the event loop itself is still at work, unless a modal window it opened
  // is what waits.
  if (!running_.empty() && static_cast<int>(ModalWindows().size()) <= running_.back()) {
    QTimer::singleShot(5, &ticks_, [this] { Tick(); });
    return;
  }
  if (next_ >= steps_.size()) {
    if (!platform_.Ended()) {
      stalled_ = !ModalWindows().empty();
      platform_.End();
    }
    return;
  }
  if (!Settled()) {
    if (!settling_) settling_ = QDeadlineTimer(kPatienceMs);
    if (!settling_->hasExpired()) {
      QTimer::singleShot(10, &ticks_, [this] { Tick(); });
      return;
    }
    ADD_FAILURE() << "the windows had not settled after " << kPatienceMs << " ms, before step "
                  << next_ + 1 << " of " << steps_.size();
  }
  settling_.reset();
  shownBefore_.clear();
  for (const char* name : {"frmMain", "frmAbout"}) {
    if (QWidget* shown = FindWindow(name)) shownBefore_.push_back(shown);
  }
  std::function<void()>& step = steps_[next_++];
  running_.push_back(static_cast<int>(ModalWindows().size()));
  QTimer::singleShot(10, &ticks_, [this] { Tick(); });
  step();
  running_.pop_back();
}

// ---- The user's actions, through the window system.

void QtDriver::ClickAt(QWidget* widget, QPoint pos) {
  if (!widget->isVisible()) return;  // what cannot be seen cannot be aimed at
  QWidget* top = widget->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, pos));
}

void QtDriver::Click(std::string_view window, std::string_view control) {
  QWidget* top = FindWindow(window);
  if (top == nullptr) return;
  if (auto* item = top->findChild<QAction*>(ToQString(control))) {
    // Through the menu bar, as a user would.
    QMenu* menu = nullptr;
    for (QMenu* m : top->findChildren<QMenu*>()) {
      if (m->actions().contains(item)) menu = m;
    }
    QMenuBar* bar = top->findChild<QMenuBar*>();
    ClickAt(bar, bar->actionGeometry(menu->menuAction()).center());
    if (Blocked(top)) return;
    auto open = [menu] { return menu->isVisible() && menu->windowHandle()->isExposed(); };
    if (!WaitFor(open, "the menu to open")) return;
    ClickAt(menu, menu->actionGeometry(item).center());
    return;
  }
  if (QWidget* widget = FindControl(top, control)) ClickAt(widget, widget->rect().center());
}

void QtDriver::ClickTab(std::string_view window, std::string_view tabControl, int page) {
  QWidget* top = FindWindow(window);
  if (top == nullptr) return;
  if (QTabBar* strip = FindStrip(top, tabControl)) ClickAt(strip, strip->tabRect(page).center());
}

QWindow* QtDriver::KeyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
  if (auto modal = ModalWindows(); !modal.empty()) return modal.back()->windowHandle();
  if (QWindow* focus = QGuiApplication::focusWindow()) return focus;
  QWidget* main = FindWindow("frmMain");
  return main ? main->windowHandle() : nullptr;
}

void QtDriver::Type(std::string_view window, std::string_view textBox, std::string_view text) {
  QWidget* top = FindWindow(window);
  QWidget* box = top ? FindControl(top, textBox) : nullptr;
  if (box == nullptr) return;
  ClickAt(box, box->rect().center());
  if (!box->hasFocus()) return;
  QTest::keyClick(KeyTarget(), Qt::Key_End, Qt::ControlModifier);  // typing goes on at the end
  // One key per character, as a keyboard layout gives it: an ASCII character by its key, any
  // other by the text its key event carries.
  for (char32_t c : ToQString(text).toUcs4()) {
    if (c == '\n') {
      QTest::keyClick(KeyTarget(), Qt::Key_Return);
    } else if (c < 0x80) {
      QTest::keyClick(KeyTarget(), static_cast<char>(c));
    } else {
      QTest::sendKeyEvent(QTest::Click, KeyTarget(), Qt::Key_unknown, QString::fromUcs4(&c, 1),
                          Qt::NoModifier);
    }
  }
}

void QtDriver::Paste(std::string_view window, std::string_view textBox, std::string_view text) {
  QWidget* top = FindWindow(window);
  QWidget* box = top ? FindControl(top, textBox) : nullptr;
  if (box == nullptr) return;
  ClickAt(box, box->rect().center());
  if (!box->hasFocus()) return;
  QTest::keyClick(KeyTarget(), Qt::Key_End, Qt::ControlModifier);
  QGuiApplication::clipboard()->setText(ToQString(text));
  QTest::keyClick(KeyTarget(), Qt::Key_V, Qt::ControlModifier);
}

void QtDriver::Press(std::string_view key) {
  QWindow* target = KeyTarget();
  if (target == nullptr) return;
  if (auto it = Keys().find(key); it != Keys().end()) {
    QTest::keyClick(target, it->second.first, it->second.second);
  } else if (key.starts_with("Alt+") && key.size() == 5) {
    QTest::keyClick(target, static_cast<Qt::Key>(Qt::Key_A + (key[4] - 'A')), Qt::AltModifier);
    WaitFor([] { return !AnyButtonDown(); }, "the button of the access key to be clicked");
  } else if (key.size() == 1) {
    QTest::keyClick(target, static_cast<char>(std::tolower(key[0])));
  } else {
    ADD_FAILURE() << "no such key: " << key;
  }
}

// Another window is modal: this one takes no input.
bool QtDriver::Blocked(QWidget* top) {
  QWindow* modal = QGuiApplication::modalWindow();
  return modal != nullptr && modal != top->windowHandle();
}

// The desktop's close box does nothing while a modal window blocks the window.
void QtDriver::CloseBox(std::string_view window) {
  QWidget* top = FindWindow(window);
  if (top == nullptr || Blocked(top)) return;
  top->close();
}

void QtDriver::Move(std::string_view window, float left, float top) {
  if (QWidget* w = FindWindow(window)) w->move(Pixels(left), Pixels(top));
}

void QtDriver::AnswerMessageBox(std::int32_t answer) {
  QDialog* box = OpenBox();
  if (box == nullptr) return;
  if (QAbstractButton* button = platform::qt::ButtonOfAnswer(*box, answer)) {
    ClickAt(button, button->rect().center());
  }
}

// ---- What the user sees.

std::optional<Driver::ControlView> QtDriver::Control(std::string_view window,
                                                     std::string_view control) {
  QWidget* top = FindWindow(window);
  QWidget* widget = top ? FindControl(top, control) : nullptr;
  if (widget == nullptr) return std::nullopt;
  ControlView view;
  view.caption = CaptionOf(widget);
  view.enabled = widget->isEnabled();
  view.visible = widget->isVisible();
  if (auto* box = dynamic_cast<platform::qt::TextBox*>(widget)) view.text = box->Text();
  if (auto* option = qobject_cast<QRadioButton*>(widget)) view.value = option->isChecked();
  if (auto* check = qobject_cast<QCheckBox*>(widget)) view.value = check->isChecked();
  if (auto* tabs = dynamic_cast<platform::qt::TabControl*>(widget))
    view.value = tabs->Strip()->currentIndex();
  return view;
}

std::vector<std::string> QtDriver::OpenWindows() {
  std::vector<std::string> names;
  for (const char* name : {"frmMain", "frmAbout"}) {
    if (FindWindow(name) != nullptr) names.emplace_back(name);
  }
  return names;
}

std::optional<Driver::Geometry> QtDriver::WindowGeometry(std::string_view window) {
  QWidget* top = FindWindow(window);
  if (top == nullptr) return std::nullopt;
  QRect frame = top->frameGeometry();
  return Geometry{TwipsOf(frame.x()), TwipsOf(frame.y()), TwipsOf(frame.width()),
                  TwipsOf(frame.height())};
}

float QtDriver::ScreenWidth() {
  return TwipsOf(QGuiApplication::primaryScreen()->geometry().width());
}
float QtDriver::ScreenHeight() {
  return TwipsOf(QGuiApplication::primaryScreen()->geometry().height());
}

std::string QtDriver::Focus() {
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr) {
    QWindow* window = KeyTarget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (window != nullptr && w->windowHandle() == window) focused = w->focusWidget();
    }
  }
  while (focused != nullptr && !IsControl(focused)) focused = focused->parentWidget();
  if (focused == nullptr) return "";
  return (focused->window()->objectName() + "." + focused->objectName()).toStdString();
}

std::string QtDriver::OpenMenu() {
  QWidget* popup = QApplication::activePopupWidget();
  return popup ? popup->objectName().toStdString() : "";
}

std::optional<Driver::MessageBoxView> QtDriver::OpenMessageBox() {
  QDialog* box = OpenBox();
  if (box == nullptr) return std::nullopt;
  return MessageBoxView{platform::qt::PromptOf(*box).toStdString(),
                        platform::qt::StyleShownBy(*box), box->windowTitle().toStdString()};
}

std::string QtDriver::ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

std::unique_ptr<Driver> MakeDriver() { return std::make_unique<QtDriver>(); }

}  // namespace promptcraft::testing
