// The scenarios are played as on Windows 7, the oldest Windows the program supports: the test
// session tells Wine so for this test program, and this test fails should it stop doing so.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(Windows7, ScenariosRunAsOnWindows7) {
  using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  auto getVersion = reinterpret_cast<GetVersion>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  ASSERT_NE(getVersion, nullptr);
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  ASSERT_EQ(getVersion(&version), 0);
  EXPECT_EQ(version.dwMajorVersion, 6u);
  EXPECT_EQ(version.dwMinorVersion, 1u);
}

}  // namespace
