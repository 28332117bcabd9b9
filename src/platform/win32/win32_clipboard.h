// The clipboard, which another program may hold open for a moment.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace promptcraft::platform::win32 {

// How long the clipboard is waited for when another program holds it open.
inline constexpr std::chrono::milliseconds kClipboardPatience{1000};
inline constexpr std::string_view kNotCopiedTitle = "Promptcraft";
inline constexpr std::string_view kNotCopied =
    "The code was not copied: another program is holding the clipboard open. "
    "Please try again in a moment.";
inline constexpr std::string_view kNotCopiedNoMemory =
    "The code was not copied: there was not enough memory to put it on the clipboard.";
inline constexpr std::string_view kNotCopiedRefused =
    "The code was not copied: the clipboard did not take it. Please try again.";

// Asks again until `patience` has passed, the windows painting meanwhile; true once the
// clipboard is open.
bool OpenClipboardWithin(HWND owner, std::chrono::milliseconds patience);

// Onto the open clipboard as CF_UNICODETEXT, from which Windows makes CF_TEXT for readers that
// ask for it; CF_TEXT alone would lose every character outside the ANSI code page. What to tell
// the user when it did not go on.
std::optional<std::string_view> PutText(std::wstring_view text);

// What the clipboard holds as text, up to its end or the end of its memory, whichever comes
// first; empty when it cannot be opened.
std::wstring ClipboardText(HWND owner);

}  // namespace promptcraft::platform::win32
