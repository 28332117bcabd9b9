// The composer window's code: one handler per control event, over the composer state.
#pragma once

#include <cstdint>
#include <string_view>

#include "composition/composer_state.h"
#include "platform/form.h"
#include "platform/platform.h"

namespace promptcraft {

// The shell's way of placing a window in the middle of the screen, handed down so that this
// window needs nothing from the shell.
using CenterFormProc = void (*)(platform::Platform& platform, platform::Form& form);

class ComposerWindow final : public platform::Form {
 public:
  // `about` is the About window, which this window only shows.
  ComposerWindow(platform::Platform& platform, ComposerState& state, platform::Form& about,
                 CenterFormProc centerForm);

  void Form_Load() override;
  void Click(std::string_view control) override;

  // Page 0, "&Style".
  void optO_Click();
  void optOC_Click();
  void optYN_Click();
  void optRC_Click();
  void optARI_Click();
  void optYNC_Click();
  void Image1_Click();
  void Image2_Click();
  void Image3_Click();
  void Image4_Click();
  void cmdNext_Click();
  void cmdClose_Click();

  // Page 1, "&Message".
  void cmd1_Click();
  void cmd2_Click();
  void cmd3_Click();
  void cmdPrevious_Click();
  void cmdForward_Click();
  void cmdQuit_Click();

  // Page 2, "&Do It!".
  void cmdShow_Click();
  void cmdCopy_Click();
  void Command2_Click();
  void cmdGoBack_Click();
  void cmdEnd_Click();

  // Menus.
  void mnuFilExit_Click();
  void mnuHlpAbout_Click();

 private:
  void ApplyButtonSet(std::string_view option);
  void ChooseDefaultButton(std::int32_t number);
  void ShowMarker(std::int32_t number);
  ComposerInputs TakeInputs() const;
  void ShowComposedBox(std::string_view prompt, std::int32_t style, std::string_view title);

  platform::Platform& platform_;
  ComposerState& state_;
  platform::Form& about_;
  CenterFormProc centerForm_;
};

}  // namespace promptcraft
