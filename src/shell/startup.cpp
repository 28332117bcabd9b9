#include "shell/startup.h"

#include "art/pictures.h"
#include "shell/center_form.h"

namespace promptcraft {

Application::Application(platform::Platform& platform, ComposerState& state)
    : frmAbout(platform), frmMain(platform, state, frmAbout, CenterForm), platform_(platform) {}

void Application::Main() {
  platform_.UseMessageBoxIcons({art::Critical, art::Question, art::Exclamation, art::Information});
  platform_.Load(frmMain);
}

}  // namespace promptcraft
