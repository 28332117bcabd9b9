// The program's entry point: the desktop's platform, the two windows, and the event loop.
#include <cstdio>

#include "composition/composer_state.h"
#include "platform/desktop.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  auto platform = promptcraft::platform::MakeDesktopPlatform(argc, argv);
  if (!platform) {
    std::fputs("Promptcraft needs a graphical session, and none was found.\n", stderr);
    return 1;
  }
  promptcraft::Application app(*platform, promptcraft::MainModule::State);
  app.Main();
  return platform->Run();
}
