#include "platform/web/web_wait.h"

#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(int, pc_wait_for, (int token), {
  return await new Promise(resolve => { Module.pcWaits[token] = resolve; });
});

EM_JS(void, pc_resolve, (int token, int value), {
  const resolve = Module.pcWaits[token];
  delete Module.pcWaits[token];
  if (resolve) resolve(value);
});

// The asynchronous clipboard: refused without the permission or outside a secure context.
EM_ASYNC_JS(int, pc_write_clipboard, (const char* utf8), {
  document.documentElement.setAttribute('aria-busy', 'true');
  try {
    await navigator.clipboard.writeText(UTF8ToString(utf8));
    return 1;
  } catch (refused) {
    return 0;
  } finally {
    document.documentElement.removeAttribute('aria-busy');
  }
});

// The older way: the text selected in a text area, and the browser's copy command.
EM_JS(int, pc_copy_through_selection, (const char* utf8), {
  const area = document.createElement('textarea');
  area.value = UTF8ToString(utf8);
  area.readOnly = true;
  area.style.position = 'fixed';
  area.style.opacity = '0';
  document.body.appendChild(area);
  const focused = document.activeElement;
  area.select();
  let copied = false;
  try { copied = document.execCommand('copy'); } catch (refused) { copied = false; }
  area.remove();
  if (focused) focused.focus();
  return copied ? 1 : 0;
});
// clang-format on

namespace promptcraft::platform::web {

int WaitFor(int token) { return pc_wait_for(token); }
void Resolve(int token, int value) { pc_resolve(token, value); }
int WriteClipboardText(const char* utf8) { return pc_write_clipboard(utf8); }
int CopyThroughSelection(const char* utf8) { return pc_copy_through_selection(utf8); }

}  // namespace promptcraft::platform::web
