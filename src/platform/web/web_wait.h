// A modal window or the message box waits inside its handler, and a page cannot block: the
// module is built with Asyncify, and the wait awaits a promise that the closing resolves. One
// wait at a time: whatever runs meanwhile is a window above the waiting one, which never waits.
#pragma once

namespace promptcraft::platform::web {

// Returns the value given to Resolve for this token.
int WaitFor(int token);
void Resolve(int token, int value);

// The clipboard's two ways, each 1 when the text reached it. The asynchronous one waits, and
// marks the page busy (aria-busy) meanwhile.
int WriteClipboardText(const char* utf8);
int CopyThroughSelection(const char* utf8);

}  // namespace promptcraft::platform::web
