// The program: its two windows, one of each, and the start-up that opens the composer window.
#pragma once

#include "composer_window/composer_window.h"
#include "composition/composer_state.h"
#include "platform/platform.h"
#include "shell/about_window.h"

namespace promptcraft {

class Application {
 public:
  Application(platform::Platform& platform, ComposerState& state);

  // Loads the composer window, whose load handler centres and shows it, and returns; the
  // platform's event loop runs the program from there.
  void Main();

  AboutWindow frmAbout;
  ComposerWindow frmMain;

 private:
  platform::Platform& platform_;
};

}  // namespace promptcraft
