#include "platform/win32/utf16.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace promptcraft::platform::win32 {
namespace {

// The conversions take an int for each length: a longer text goes in pieces, each cut between
// whole characters and small enough that what it becomes fits as well.
constexpr std::size_t kPiece = INT_MAX / 4;

}  // namespace

std::wstring Widen(std::string_view utf8) {
  std::wstring out;
  while (!utf8.empty()) {
    std::size_t size = std::min(utf8.size(), kPiece);
    while (size < utf8.size() && size > 1 && (utf8[size] & 0xC0) == 0x80) --size;
    const int bytes = static_cast<int>(size);
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, nullptr, 0);
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(units));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, out.data() + at, units);
    utf8.remove_prefix(size);
  }
  return out;
}

std::string Narrow(std::wstring_view utf16) {
  std::string out;
  while (!utf16.empty()) {
    std::size_t size = std::min(utf16.size(), kPiece);
    if (size < utf16.size() && size > 1 && IS_LOW_SURROGATE(utf16[size])) --size;
    const int units = static_cast<int>(size);
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), units, nullptr, 0, nullptr, nullptr);
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), units, out.data() + at, bytes, nullptr, nullptr);
    utf16.remove_prefix(size);
  }
  return out;
}

}  // namespace promptcraft::platform::win32
