#include "platform/win32/win32_clipboard.h"

#include <algorithm>
#include <cwchar>

namespace promptcraft::platform::win32 {
namespace {

// The user's click waits meanwhile, which is rare and short; the windows still paint.
void PaintFor(std::chrono::milliseconds wait) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait.count()), QS_PAINT);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) DispatchMessageW(&msg);
}

}  // namespace

// Asked only while no other window has it open: under Wine, asking then makes the call itself
// wait for the other program, for seconds.
bool OpenClipboardWithin(HWND owner, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (GetOpenClipboardWindow() != nullptr || !OpenClipboard(owner)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds(0)) return false;
    PaintFor(std::min(left, std::chrono::milliseconds(20)));
  }
  return true;
}

std::optional<std::string_view> PutText(std::wstring_view text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return kNotCopiedNoMemory;
  auto* chars = static_cast<wchar_t*>(GlobalLock(memory));
  if (chars == nullptr) {
    GlobalFree(memory);
    return kNotCopiedNoMemory;
  }
  std::ranges::copy(text, chars);
  chars[text.size()] = L'\0';
  GlobalUnlock(memory);
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
    GlobalFree(memory);
    return kNotCopiedRefused;
  }
  return std::nullopt;
}

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
      text.assign(chars, wcsnlen(chars, most));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace promptcraft::platform::win32
