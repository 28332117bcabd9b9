#include "shell/about_window.h"

#include "shell/about_layout.h"
#include "shell/center_form.h"

namespace promptcraft {
namespace {

constexpr platform::ClickBinding<AboutWindow> kClicks[] = {
    {"Command1", &AboutWindow::Command1_Click},
};

}  // namespace

AboutWindow::AboutWindow(platform::Platform& platform) : Form(kAboutLayout), platform_(platform) {}

void AboutWindow::Click(std::string_view control) {
  platform::DispatchClick<AboutWindow>(*this, kClicks, control);
}

// Runs at every load, so a window that was moved and closed opens centred again.
void AboutWindow::Form_Load() { CenterForm(platform_, *this); }

void AboutWindow::Command1_Click() { platform_.Unload(*this); }

}  // namespace promptcraft
