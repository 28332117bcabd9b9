#include "shell/startup.h"

#include "shell/center_form.h"

namespace promptcraft {

Application::Application(platform::Platform& platform, ComposerState& state)
    : frmAbout(platform), frmMain(platform, state, frmAbout, CenterForm), platform_(platform) {}

void Application::Main() { platform_.Load(frmMain); }

}  // namespace promptcraft
