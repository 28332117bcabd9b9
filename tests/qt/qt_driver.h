// Plays the scenarios on the real Qt widgets, with Qt's own test input sent through the window
// system, so that hidden, disabled and modal-blocked controls take nothing, as for a user.
#pragma once

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "composition/composer_state.h"
#include "platform/qt/qt_platform.h"
#include "scenarios/driver.h"
#include "shell/startup.h"

namespace promptcraft::testing {

// One QApplication serves every test of the process; these are its arguments.
int& ApplicationArgc();
char** ApplicationArgv();
void EnsureApplication();

// The program on the real widgets, started by the test itself, for tests that look at the
// widgets directly rather than through scenario steps.
class ProgramOnScreen : public ::testing::Test {
 protected:
  void SetUp() override { app.Main(); }
  void TearDown() override { platform.End(); }

  struct ApplicationFirst {
    ApplicationFirst() { EnsureApplication(); }
  } application_;
  platform::qt::QtPlatform platform{ApplicationArgc(), ApplicationArgv()};
  ComposerState state{};
  Application app{platform, state};
};

class QtDriver final : public Driver {
 public:
  QtDriver();

  bool Run(std::vector<std::function<void()>> steps) override;

  void Click(std::string_view window, std::string_view control) override;
  void ClickTab(std::string_view window, std::string_view tabControl, int page) override;
  void Type(std::string_view window, std::string_view textBox, std::string_view text) override;
  void Paste(std::string_view window, std::string_view textBox, std::string_view text) override;
  void Press(std::string_view key) override;
  void CloseBox(std::string_view window) override;
  void Move(std::string_view window, float left, float top) override;
  void AnswerMessageBox(std::int32_t answer) override;

  std::optional<ControlView> Control(std::string_view window, std::string_view control) override;
  std::vector<std::string> OpenWindows() override;
  std::optional<Geometry> WindowGeometry(std::string_view window) override;
  float ScreenWidth() override;
  float ScreenHeight() override;
  std::string Focus() override;
  std::string OpenMenu() override;
  std::optional<MessageBoxView> OpenMessageBox() override;
  std::string ClipboardText() override;
  bool Ended() override { return platform_.Ended(); }
  bool PlacesWindows() override;

  // The composer window or the About window, while it is open.
  static QWidget* FindWindow(std::string_view name);

 private:
  void Tick();
  bool Settled();
  QWindow* KeyTarget();
  static bool Blocked(QWidget* top);
  void ClickAt(QWidget* widget, QPoint pos);

  struct ApplicationFirst {
    ApplicationFirst() { EnsureApplication(); }
  } application_;
  platform::qt::QtPlatform platform_;
  ComposerState state_{};
  Application app_{platform_, state_};
  std::vector<std::function<void()>> steps_;
  QObject ticks_;  // the context of the pending ticks, which end with the driver
  std::size_t next_ = 0;
  std::vector<QWidget*> shownBefore_;  // the program's windows open when the last step began
  std::vector<int> running_;  // for each step at work, the modal windows open when it began
  std::optional<QDeadlineTimer> settling_;  // while the windows settle before the next step
  bool stalled_ = false;
};

}  // namespace promptcraft::testing
