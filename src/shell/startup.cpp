#include "shell/startup.h"

#include "shell/center_form.h"

namespace promptcraft {

Application::Application(platform::Platform& platform, ComposerState& state)
    : frmAbout(platform), frmMain(platform, state, frmAbout), platform_(platform) {}

void Application::Main() { platform_.Load(frmMain); }

// The composer window is centred while still hidden, so it is first seen in its place; the
// preview then shows the OK-only set with the first button as default. Options, texts and page
// keep the values they were loaded with.
void ComposerWindow::Form_Load() {
  CenterForm(platform_, *this);
  platform_.Show(*this, platform::Modality::kModeless);
  platform_.SetCaption(*this, "cmd1", "OK");
  platform_.SetCaption(*this, "cmd2", "");
  platform_.SetCaption(*this, "cmd3", "");
  platform_.SetEnabled(*this, "cmd1", true);
  platform_.SetEnabled(*this, "cmd2", false);
  platform_.SetEnabled(*this, "cmd3", false);
  state_.iDefaultButton = 1;
  platform_.SetVisible(*this, "pic1", true);
  platform_.SetVisible(*this, "pic2", false);
  platform_.SetVisible(*this, "pic3", false);
  state_.bHasResult = kFalse;
}

}  // namespace promptcraft
