// The program's windows opened as start-up opens them, on the real platform, with COM ready for
// the screen reader's questions; the program ends after each test.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "composition/composer_state.h"
#include "platform/win32/win32_platform.h"
#include "shell/startup.h"

namespace promptcraft::platform::win32 {

class ComposerWindowOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    app_.Main();
  }
  void TearDown() override {
    platform_.End();
    CoUninitialize();
  }

  Win32Platform platform_{GetModuleHandleW(nullptr)};
  ComposerState state_{};
  Application app_{platform_, state_};
};

}  // namespace promptcraft::platform::win32
