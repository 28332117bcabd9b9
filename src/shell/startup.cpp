#include "shell/startup.h"

#include "art/pictures.h"
#include "shell/center_form.h"

namespace promptcraft {

Application::Application(platform::Platform& platform, ComposerState& state)
    : frmAbout(platform), frmMain(platform, state, frmAbout, CenterForm), platform_(platform) {
  // A message box drawn by the program shows the icons of the Icon frame.
  platform.SetMessageBoxIcons({.critical = art::Critical,
                               .question = art::Question,
                               .exclamation = art::Exclamation,
                               .information = art::Information});
}

void Application::Main() { platform_.Load(frmMain); }

}  // namespace promptcraft
