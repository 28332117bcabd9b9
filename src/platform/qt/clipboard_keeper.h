// The copied code outlives the program: on X the clipboard is served by the program that copied,
// so at its end the text goes to a clipboard manager, or to a small process of its own.
#pragma once

#include <string>

namespace promptcraft::platform::qt {

// Whether a clipboard manager runs that takes the clipboard over from an ending program (the
// toolkit then hands it over itself when the application is destroyed).
bool ClipboardManagerRuns();

// Starts a child process that owns the clipboard with this text and serves it to whoever asks,
// until another program takes the clipboard or the display goes away. Returns once the child
// owns the clipboard, or has failed to.
bool KeepServingClipboard(const std::string& utf8);

}  // namespace promptcraft::platform::qt
