// The copied code outlives the program: the real program runs in a process of its own, is worked
// through the X server as a user would (keys and clicks), and ends; another program then pastes.
#include <gtest/gtest.h>
// Xlib's macros (None, Bool) come after GoogleTest's headers, which use those names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(20ms)) {
    if (done()) return true;
  }
  return done();
}

// Gone, or a zombie that nobody reaps.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, name, state;
  return !(stat >> pidField >> name >> state) || state == "Z";
}

std::string Paste() {
  std::string text;
  if (FILE* xclip = popen("xclip -o -selection clipboard 2>/dev/null", "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, xclip)) > 0;)
      text.append(buffer, n);
    pclose(xclip);
  }
  return text;
}

// The composer window as the X server shows it, and a user's keys and clicks on it.
class User {
 public:
  User() : display_(XOpenDisplay(nullptr)) {}
  ~User() {
    if (display_) XCloseDisplay(display_);
  }

  Window FindComposer() {
    Window found = 0;
    WaitFor([&] { return (found = Search(DefaultRootWindow(display_))) != 0; });
    window_ = found;
    return found;
  }

  void Key(KeySym sym, bool alt = false) {
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    KeyCode altCode = XKeysymToKeycode(display_, XK_Alt_L);
    KeyCode code = XKeysymToKeycode(display_, sym);
    if (alt) XTestFakeKeyEvent(display_, altCode, True, 0);
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    if (alt) XTestFakeKeyEvent(display_, altCode, False, 0);
    XSync(display_, False);
    std::this_thread::sleep_for(200ms);
  }

  // A control of the composer's page, at its place in the window's table (twips, 15 a pixel,
  // measured from the client area under the menu bar).
  void Click(int left, int top, int width, int height) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window_, &attributes);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    int clientTop = attributes.height - 3885 / 15;
    XTestFakeMotionEvent(display_, -1, x + (left + width / 2) / 15,
                         y + clientTop + (top + height / 2) / 15, 0);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XSync(display_, False);
    std::this_thread::sleep_for(200ms);
  }

  // What a window manager sends when the close box is clicked.
  void CloseBox() {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window_;
    close.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &close);
    XSync(display_, False);
  }

  // The process that serves the clipboard, by the pid on its window.
  pid_t ClipboardServer() {
    Window owner = XGetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False));
    if (owner == None) return 0;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display_, owner, XInternAtom(display_, "_NET_WM_PID", False), 0, 1,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && count == 1)
      pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
  }

  Window ClipboardOwner() {
    return XGetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False));
  }

  // Another program copies something.
  void TakeClipboard() {
    Window mine = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), mine, CurrentTime);
    XSync(display_, False);
  }

 private:
  Window Search(Window parent) {
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      char* name = nullptr;
      XWindowAttributes attributes;
      if (XFetchName(display_, children[i], &name) && name != nullptr &&
          std::string(name) == "Promptcraft v2.0" &&
          XGetWindowAttributes(display_, children[i], &attributes) &&
          attributes.map_state == IsViewable)
        found = children[i];
      if (name) XFree(name);
      if (found == 0) found = Search(children[i]);
    }
    if (children) XFree(children);
    return found;
  }

  Display* display_;
  Window window_ = 0;
};

struct Ending {
  const char* name;
  std::function<void(User&)> end;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

// Starts the program and makes the Copy on the "Do It!" page (Alt+D, then Tab twice to Copy,
// which Space presses); gives what another program then pastes.
pid_t StartAndCopy(User& user, std::string& copied) {
  char* argv[] = {const_cast<char*>(PROMPTCRAFT_PROGRAM), nullptr};
  pid_t program = 0;
  EXPECT_EQ(posix_spawn(&program, argv[0], nullptr, nullptr, argv, environ), 0);
  EXPECT_NE(user.FindComposer(), 0u) << "the composer window never showed";
  user.Key(XK_d, true);
  user.Key(XK_Tab);
  user.Key(XK_Tab);
  user.Key(XK_space);
  EXPECT_TRUE(WaitFor([&] { return !(copied = Paste()).empty(); })) << "nothing was copied";
  return program;
}

// Waits for the program to end by itself, and to end well.
bool Ends(pid_t program) {
  int status = 0;
  bool ended = WaitFor([&] { return waitpid(program, &status, WNOHANG) == program; });
  if (!ended) kill(program, SIGKILL);
  EXPECT_TRUE(ended) << "the program did not end";
  EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return ended;
}

class CopiedCodeOutlivesTheProgram : public ::testing::TestWithParam<Ending> {};

TEST_P(CopiedCodeOutlivesTheProgram, UntilAnotherProgramCopies) {
  User user;
  std::string copied;
  pid_t program = StartAndCopy(user, copied);
  GetParam().end(user);
  ASSERT_TRUE(Ends(program));
  EXPECT_EQ(Paste(), copied);
  pid_t server = user.ClipboardServer();
  ASSERT_NE(server, 0);
  EXPECT_NE(server, program);
  user.TakeClipboard();
  EXPECT_TRUE(WaitFor([&] { return Ended(server); })) << "the clipboard's keeper stayed";
}

// A clipboard manager, as the desktops run one: it owns CLIPBOARD_MANAGER, and on SAVE_TARGETS
// it takes the text from the clipboard's owner, owns the clipboard itself and serves the text.
class ClipboardManager {
 public:
  ClipboardManager() : display_(XOpenDisplay(nullptr)) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, Intern("CLIPBOARD_MANAGER"), window_, CurrentTime);
    XSync(display_, False);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ClipboardManager() {
    stop_ = true;
    thread_.join();
    XCloseDisplay(display_);
  }
  Window window() const { return window_; }

 private:
  Atom Intern(const char* name) { return XInternAtom(display_, name, False); }

  void Reply(const XSelectionRequestEvent& request, Atom property) {
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = property;
    notify.xselection.time = request.time;
    XSendEvent(display_, request.requestor, False, NoEventMask, &notify);
    XFlush(display_);
  }

  // The clipboard's text as its owner gives it.
  void Save() {
    XConvertSelection(display_, Intern("CLIPBOARD"), Intern("UTF8_STRING"), Intern("SAVED"),
                      window_, CurrentTime);
    XEvent event;
    do XNextEvent(display_, &event);
    while (event.type != SelectionNotify);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, window_, Intern("SAVED"), 0, 1 << 24, True, AnyPropertyType, &type,
                       &format, &count, &after, &data);
    if (data) {
      saved_.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
    XSetSelectionOwner(display_, Intern("CLIPBOARD"), window_, CurrentTime);
  }

  void Serve() {
    while (!stop_) {
      if (XPending(display_) == 0) {
        std::this_thread::sleep_for(5ms);
        continue;
      }
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != SelectionRequest) continue;
      const XSelectionRequestEvent& request = event.xselectionrequest;
      if (request.target == Intern("SAVE_TARGETS")) {
        Save();
      } else if (request.target == Intern("TARGETS")) {
        Atom targets[] = {Intern("TARGETS"), Intern("UTF8_STRING")};
        XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(targets), 2);
      } else {
        XChangeProperty(display_, request.requestor, request.property, request.target, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(saved_.data()),
                        static_cast<int>(saved_.size()));
      }
      Reply(request, request.property);
    }
  }

  Display* display_;
  Window window_;
  std::string saved_;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

TEST(CopiedCodeOutlivesTheProgram, WithAClipboardManagerWhichTakesItOver) {
  ClipboardManager manager;
  User user;
  std::string copied;
  pid_t program = StartAndCopy(user, copied);
  user.CloseBox();
  ASSERT_TRUE(Ends(program));
  EXPECT_EQ(Paste(), copied);
  EXPECT_EQ(user.ClipboardOwner(), manager.window()) << "not handed to the manager";
}

// Each way the program ends, the Copy made on the "Do It!" page.
INSTANTIATE_TEST_SUITE_P(Endings, CopiedCodeOutlivesTheProgram,
                         ::testing::Values(Ending{"CloseOnTheSamePage",
                                                  [](User& u) { u.Click(3840, 3360, 1095, 375); }},
                                           Ending{"CloseOnTheFirstPage",
                                                  [](User& u) {
                                                    u.Key(XK_s, true);
                                                    u.Click(3720, 3360, 1215, 375);
                                                  }},
                                           Ending{"FileExit",
                                                  [](User& u) {
                                                    u.Key(XK_f, true);
                                                    u.Key(XK_x);
                                                  }},
                                           Ending{"CloseBox", [](User& u) { u.CloseBox(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
