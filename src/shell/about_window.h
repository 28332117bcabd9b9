// The About window: the maker, the product and how to reach the maker. It holds no state.
#pragma once

#include <string_view>

#include "platform/form.h"
#include "platform/platform.h"

namespace promptcraft {

class AboutWindow final : public platform::Form {
 public:
  explicit AboutWindow(platform::Platform& platform);

  void Form_Load() override;
  void Click(std::string_view control) override;

  void Command1_Click();

 private:
  platform::Platform& platform_;
};

}  // namespace promptcraft
