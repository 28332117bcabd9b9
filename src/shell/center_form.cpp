/*
 * Centres each axis separately: a form 6000 wide on a screen 15360 wide gets left 7680 - 3000 =
 * 4680.
 */
#include "shell/center_form.h"

namespace promptcraft {

void CenterForm(platform::Platform& platform, platform::Form& form) {
  float width = platform.Width(form);
  float screenWidth = platform.ScreenWidth();
  platform.SetLeft(form, screenWidth / 2 - width / 2);
  float height = platform.Height(form);
  float screenHeight = platform.ScreenHeight();
  platform.SetTop(form, screenHeight / 2 - height / 2);
}

}  // namespace promptcraft
