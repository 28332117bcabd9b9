// What a screen reader on Windows reads of the composer window, through MSAA as it asks: each
// control's accessible object from its window.
#include <windows.h>

#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <string_view>
#include <vector>

#include "composer_window_open.h"
#include "composition/composer_state.h"
#include "msaa.h"
#include "platform/layout.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_test_access.h"
#include "shell/startup.h"

namespace promptcraft::platform::win32 {
namespace {

using Read = AccessibleRead;

using ScreenReaderOnWindows = ComposerWindowOpen;

// ---- Every control on every page: what it is called, what it is, and the state that matters.

constexpr long kAllPages = -1;
// The state bits compared. Others, such as focused or focusable, are masked off so that they
// cannot fail a comparison.
constexpr long kMatters =
    STATE_SYSTEM_CHECKED | STATE_SYSTEM_DEFAULT | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE;

// One row of the table below. The page counts from 0, and kAllPages marks a control that is in
// sight whichever page is current.
struct Expected {
  const char* control;
  const wchar_t* name;
  long role;
  long page;
  long state = 0;  // of kMatters, while its page is current
};

constexpr long kGroup = ROLE_SYSTEM_GROUPING;
constexpr long kRadio = ROLE_SYSTEM_RADIOBUTTON;
constexpr long kGraphic = ROLE_SYSTEM_GRAPHIC;
constexpr long kButton = ROLE_SYSTEM_PUSHBUTTON;
constexpr long kStatic = ROLE_SYSTEM_STATICTEXT;
constexpr long kChecked = STATE_SYSTEM_CHECKED;

// The window as it opens: Information, OK only, Application Modal, the first button default.
const Expected kControls[] = {
    {"tabMsg", L"", ROLE_SYSTEM_PAGETABLIST, kAllPages},
    {"Frame2", L"Buttons", kGroup, 0},
    {"optO", L"OK", kRadio, 0, kChecked},
    {"optOC", L"OK, Cancel", kRadio, 0},
    {"optYN", L"Yes, No", kRadio, 0},
    {"optRC", L"Retry, Cancel", kRadio, 0},
    {"optARI", L"Abort, Retry, Ignore", kRadio, 0},
    {"optYNC", L"Yes, No, Cancel", kRadio, 0},
    {"Image5",
     L"Button sets: OK; OK, Cancel; Yes, No; Retry, Cancel; Abort, Retry, Ignore; Yes, No, Cancel",
     kGraphic, 0},
    {"Frame1", L"Icon", kGroup, 0},
    {"optCritical", L"Critical", kRadio, 0},
    {"optExclamation", L"Exclamation", kRadio, 0},
    {"optQuestion", L"Question", kRadio, 0},
    {"optInformation", L"Information", kRadio, 0, kChecked},
    {"Image1", L"Critical", kGraphic, 0},
    {"Image2", L"Exclamation", kGraphic, 0},
    {"Image3", L"Question", kGraphic, 0},
    {"Image4", L"Information", kGraphic, 0},
    {"Label5", L"Wrenfield", kStatic, 0},
    {"cmdNext", L"Next >>", kButton, 0},
    {"cmdClose", L"Close", kButton, 0},
    {"Label4", L"Title", kStatic, 1},
    {"txtTitle", L"Title", ROLE_SYSTEM_TEXT, 1},
    {"Label1", L"Message Part 1", kStatic, 1},
    {"txtMsg1", L"Message Part 1", ROLE_SYSTEM_TEXT, 1},
    {"Label2", L"Message Part 2", kStatic, 1},
    {"txtMsg2", L"Message Part 2", ROLE_SYSTEM_TEXT, 1},
    {"chkLine", L"Insert Blank Line Between Parts 1 and 2", ROLE_SYSTEM_CHECKBUTTON, 1},
    {"Frame3", L"Type", kGroup, 1},
    {"optApplicationModal", L"Application Modal", kRadio, 1, kChecked},
    {"optSystemModal", L"System Modal", kRadio, 1},
    {"Frame4", L"Default Button", kGroup, 1},
    {"cmd1", L"OK", kButton, 1, STATE_SYSTEM_DEFAULT},
    {"cmd2", L"Button 2, not used by this set", kButton, 1, STATE_SYSTEM_UNAVAILABLE},
    {"cmd3", L"Button 3, not used by this set", kButton, 1, STATE_SYSTEM_UNAVAILABLE},
    {"pic1", L"Default button", kGraphic, 1},
    {"pic2", L"Default button", kGraphic, 1, STATE_SYSTEM_INVISIBLE},
    {"pic3", L"Default button", kGraphic, 1, STATE_SYSTEM_INVISIBLE},
    {"cmdPrevious", L"<< Previous", kButton, 1},
    {"cmdForward", L"Next >>", kButton, 1},
    {"cmdQuit", L"Close", kButton, 1},
    {"cmdCopy", L"Copy Source CodeTo Clip Board", kButton, 2},
    {"cmdShow", L"Show My Message Box Now", kButton, 2},
    {"Command2", L"About Promptcraft", kButton, 2},
    {"cmdGoBack", L"<< Previous", kButton, 2},
    {"cmdEnd", L"Close", kButton, 2},
};

TEST_F(ScreenReaderOnWindows, EveryControlOnEveryPageHasItsNameRoleAndState) {
  const WindowLayout& layout = app_.frmMain.Layout();
  // Only the counts are compared here: a control added to the layout without a row stops the test
  // at once, while a wrong name in a row shows up in the loop.
  ASSERT_EQ(std::size(kControls), layout.controls.size()) << "every control is in the table";
  for (long page = 0; page < 3; ++page) {
    platform_.SetPage(app_.frmMain, "tabMsg", static_cast<std::int16_t>(page));
    for (const Expected& e : kControls) {
      SCOPED_TRACE(std::string(e.control) + " with page " + std::to_string(page) + " current");
      // If no window is found, ReadAccessible returns the name "(no accessible object)", so the
      // row fails on its name instead of crashing.
      const Read read = ReadAccessible(FindControlWindow(layout, e.control));
      EXPECT_EQ(read.name, e.name);
      EXPECT_EQ(read.role, e.role);
      // The controls of the other pages are out of sight and out of reach.
      const long state = e.page == kAllPages || e.page == page
                             ? e.state
                             : (e.state & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_DEFAULT)) |
                                   STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
      // With page 1 current, optO from page 0 is expected to be checked, invisible and
      // unavailable, while cmd1 on page 1 is expected to be default and nothing else.
      EXPECT_EQ(read.state & kMatters, state);
    }
  }
}

// The events a screen reader listens for, as it hears them: out of context, by this thread's
// messages.
struct Heard {
  DWORD event;
  HWND hwnd;
  // CHILDID_SELF when the event is about the window itself, otherwise the child's number counted
  // from 1.
  LONG child;
  // Lets whole vectors be compared, so a missing, extra or reordered event fails the expectation.
  bool operator==(const Heard&) const = default;
};
// Global because a WinEvent callback is given no pointer of the caller's own, so OnEvent has no
// other way to reach its listener.
std::vector<Heard> heard;

// Hears the events from first to last for as long as it lives. Listeners share the one list and a
// new one empties it, so keep one alive at a time, and create it before the action whose events
// are wanted.
class Listening {
 public:
  Listening(DWORD first, DWORD last) {
    heard.clear();
    // Limited to this process, on all its threads. Out of context, the events are delivered
    // through this thread's message queue, so nothing is heard until Events() handles messages.
    hook_ = SetWinEventHook(first, last, nullptr, OnEvent, GetCurrentProcessId(), 0,
                            WINEVENT_OUTOFCONTEXT);
  }
  ~Listening() { UnhookWinEvent(hook_); }
  // What came, once the messages that bring it are handled.
  const std::vector<Heard>& Events() {
    MSG msg;
    // An empty queue does not prove that everything has come, so it is drained 20 times with 5 ms
    // pauses, about 100 ms in all. That also leaves time for an unwanted extra event to show up.
    for (int i = 0; i < 20; ++i) {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(5);
    }
    // A reference to the shared list, which the next Listening clears; copy it to keep it longer.
    return heard;
  }

 private:
  static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child,
                               DWORD, DWORD) {
    // Events about other parts of a window, such as its frame or caret, are dropped.
    if (object == OBJID_CLIENT) heard.push_back({event, hwnd, child});
  }
  HWINEVENTHOOK hook_;
};

// The tabs are the tab list's children, the current page's selected, and a new page is told.
TEST_F(ScreenReaderOnWindows, TheTabListSelectsTheCurrentPage) {
  HWND tabs = FindControlWindow(app_.frmMain.Layout(), "tabMsg");
  // Fetched once and kept through all the page changes, so the same object has to answer for each
  // new current page.
  IAccessible* list = nullptr;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(tabs, static_cast<DWORD>(OBJID_CLIENT),
                                                   __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&list))));
  const wchar_t* names[] = {L"Style", L"Message", L"Do It!"};
  for (long page = 0; page < 3; ++page) {
    // Made anew on each turn, before the page is set, so the list holds the events of this change
    // alone.
    Listening listening(EVENT_OBJECT_SELECTION, EVENT_OBJECT_SELECTION);
    platform_.SetPage(app_.frmMain, "tabMsg", static_cast<std::int16_t>(page));
    // Pages count from 0 and children from 1, so setting page 2 must be told exactly once, as
    // child 3.
    EXPECT_EQ(listening.Events(), (std::vector<Heard>{{EVENT_OBJECT_SELECTION, tabs, page + 1}}));
    long count = 0;
    EXPECT_EQ(list->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    for (long tab = 1; tab <= 3; ++tab) {
      SCOPED_TRACE(tab);
      VARIANT child;
      VariantInit(&child);
      child.vt = VT_I4;
      // The tab is asked for by number through the list's own object; 0 would be CHILDID_SELF, the
      // list itself.
      child.lVal = tab;
      BSTR name = nullptr;
      // Asserted, not just expected, because the next line builds a string from the name and must
      // not be given null.
      ASSERT_EQ(list->get_accName(child, &name), S_OK);
      EXPECT_EQ(std::wstring(name), names[tab - 1]);
      SysFreeString(name);
      VARIANT value;
      VariantInit(&value);
      list->get_accRole(child, &value);
      EXPECT_EQ(value.lVal, ROLE_SYSTEM_PAGETAB);
      VariantInit(&value);
      list->get_accState(child, &value);
      // Checked for all three tabs, so an old selection left standing fails too: on page 1, tab 2
      // must be selected and tabs 1 and 3 not.
      EXPECT_EQ((value.lVal & STATE_SYSTEM_SELECTED) != 0, tab == page + 1);
    }
  }
  list->Release();
}

// The hand under the chosen button is told on the button itself; a button a set leaves empty
// says so and cannot be pressed.
TEST_F(ScreenReaderOnWindows, TheDefaultStateFollowsTheChosenButton) {
  const WindowLayout& layout = app_.frmMain.Layout();
  auto read = [&](const char* button) { return ReadAccessible(FindControlWindow(layout, button)); };
  // The three buttons are on page 1. With another page current they would read as invisible and
  // unavailable, and the state checks below would fail.
  platform_.SetPage(app_.frmMain, "tabMsg", 1);
  platform_.Select(app_.frmMain, "optYNC");
  app_.frmMain.Click("optYNC");
  // Begun only after the set is chosen, so that the changes this causes are not counted with those
  // of the click on cmd3.
  Listening listening(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE);
  app_.frmMain.Click("cmd3");
  std::vector<Heard> told;
  for (const Heard& h : listening.Events()) {
    // Events from other controls are left out, but cmd2 is kept in the filter so that a needless
    // event from it would be noticed.
    for (const char* button : {"cmd1", "cmd2", "cmd3"}) {
      if (h.hwnd == FindControlWindow(layout, button)) told.push_back(h);
    }
  }
  EXPECT_EQ(told, (std::vector<Heard>{
                      {EVENT_OBJECT_STATECHANGE, FindControlWindow(layout, "cmd1"), CHILDID_SELF},
                      {EVENT_OBJECT_STATECHANGE, FindControlWindow(layout, "cmd3"), CHILDID_SELF},
                  }))
      << "both buttons whose default state changed, and no others";
  EXPECT_EQ(read("cmd1").name, L"Yes");
  EXPECT_EQ(read("cmd2").name, L"No");
  EXPECT_EQ(read("cmd3").name, L"Cancel");
  // Zero means in sight, usable and no longer the default.
  EXPECT_EQ(read("cmd1").state & kMatters, 0);
  EXPECT_EQ(read("cmd3").state & kMatters, STATE_SYSTEM_DEFAULT);
  // Going from three buttons to two takes away cmd3, the default until now, so the default has to
  // return to cmd1.
  platform_.Select(app_.frmMain, "optRC");
  app_.frmMain.Click("optRC");
  EXPECT_EQ(read("cmd1").state & kMatters, STATE_SYSTEM_DEFAULT);
  EXPECT_EQ(read("cmd3").name, L"Button 3, not used by this set");
  EXPECT_EQ(read("cmd3").state & kMatters, STATE_SYSTEM_UNAVAILABLE);
}

// ---- The message box.

struct BoxSeen {
  Read box;
  std::vector<Read> children;  // in the order a screen reader walks them
};
// Global because the timer callback is a plain function pointer, and a lambda that captures cannot
// be turned into one.
BoxSeen seen;

TEST_F(ScreenReaderOnWindows, TheMessageBoxIsAnAlertWithItsPromptAndItsButtonsInOrder) {
  seen = {};
  // Read while the box waits for its answer, then answered.
  SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = FindMessageBoxWindow();
    // The box may not be up at the first tick. The timer is left running, so the search is
    // repeated every 100 ms.
    if (box == nullptr) return;
    // Stopped as soon as the box is found; a further tick would add the children a second time.
    KillTimer(nullptr, id);
    seen.box = ReadAccessible(box);
    // Follows the sibling order of the child windows, which is what the expected button order
    // below rests on.
    for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      seen.children.push_back(ReadAccessible(c));
    }
    // Posted rather than sent, so this callback returns before the box acts on the answer and
    // closes.
    PostMessageW(box, WM_COMMAND, IDNO, 0);
  });
  // Does not return until the box is answered, so the timer above has to be set first. No is
  // neither the default button nor what Escape gives, so IDNO shows that the posted answer came
  // through.
  EXPECT_EQ(platform_.ShowMessageBox("Save first?", MB_YESNOCANCEL | MB_ICONQUESTION, "Quit"),
            IDNO);
  EXPECT_EQ(seen.box.name, L"Quit");
  EXPECT_EQ(seen.box.role, ROLE_SYSTEM_ALERT);
  std::vector<std::wstring> buttons;
  std::vector<std::wstring> texts;
  std::vector<std::wstring> graphics;
  // Sorted by role, with the order kept inside each group: the buttons must come as Yes, No,
  // Cancel, but where the text and the icon stand among them is not checked.
  for (const Read& child : seen.children) {
    if (child.role == ROLE_SYSTEM_PUSHBUTTON) buttons.push_back(child.name);
    if (child.role == ROLE_SYSTEM_STATICTEXT) texts.push_back(child.name);
    if (child.role == ROLE_SYSTEM_GRAPHIC) graphics.push_back(child.name);
  }
  EXPECT_EQ(buttons, (std::vector<std::wstring>{L"Yes", L"No", L"Cancel"}));
  EXPECT_EQ(texts, std::vector<std::wstring>{L"Save first?"});
  EXPECT_EQ(graphics, std::vector<std::wstring>{L"Question"});
}

}  // namespace
}  // namespace promptcraft::platform::win32
