// The clipboard, which another program may hold open for a moment.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>

namespace promptcraft::platform::win32 {

// How long the clipboard is waited for when another program holds it open.
inline constexpr std::chrono::milliseconds kClipboardPatience{1000};
inline constexpr std::string_view kNotCopiedTitle = "Promptcraft";
inline constexpr std::string_view kNotCopied =
    "The code was not copied: another program is holding the clipboard open. "
    "Please try again in a moment.";

// Asks again until `patience` has passed; true once the clipboard is open.
bool OpenClipboardWithin(HWND owner, std::chrono::milliseconds patience);

// Onto the open clipboard as CF_UNICODETEXT, from which Windows makes CF_TEXT for readers that
// ask for it; CF_TEXT alone would lose every character outside the ANSI code page.
void PutText(std::wstring_view text);

// What the clipboard holds as text; empty when it cannot be opened.
std::wstring ClipboardText(HWND owner);

}  // namespace promptcraft::platform::win32
