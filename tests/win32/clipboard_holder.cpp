// Another program that holds the clipboard open: it opens it, puts its own text on it, signals
// the event named first on its command line, and keeps the clipboard open until the event named
// second is signalled.
#include <windows.h>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
  HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, argv[2]);
  if (ready == nullptr || release == nullptr) return 3;
  HWND owner =
      CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  while (!OpenClipboard(owner)) Sleep(10);
  EmptyClipboard();
  const wchar_t held[] = L"held by another program";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(held));
  CopyMemory(GlobalLock(memory), held, sizeof(held));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  SetEvent(ready);
  WaitForSingleObject(release, 30000);
  CloseClipboard();
  return 0;
}
