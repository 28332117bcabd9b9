// Where the test programs and the programs they start stand: the folder of this one.
#pragma once

#include <windows.h>

#include <string>

namespace promptcraft::platform::win32 {

inline std::wstring HereDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

}  // namespace promptcraft::platform::win32
