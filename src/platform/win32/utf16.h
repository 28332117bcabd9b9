// The core's texts are UTF-8; Windows takes UTF-16. Only the backend's edge converts.
#pragma once

#include <string>
#include <string_view>

namespace promptcraft::platform::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace promptcraft::platform::win32
