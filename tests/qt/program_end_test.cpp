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

class CopiedCodeOutlivesTheProgram : public ::testing::TestWithParam<Ending> {};

TEST_P(CopiedCodeOutlivesTheProgram, UntilAnotherProgramCopies) {
  char* argv[] = {const_cast<char*>(PROMPTCRAFT_PROGRAM), nullptr};
  pid_t program = 0;
  ASSERT_EQ(posix_spawn(&program, argv[0], nullptr, nullptr, argv, environ), 0);
  User user;
  ASSERT_NE(user.FindComposer(), 0u) << "the composer window never showed";
  user.Key(XK_d, true);  // to the "Do It!" page, then Tab twice to Copy, which Space presses
  user.Key(XK_Tab);
  user.Key(XK_Tab);
  user.Key(XK_space);
  std::string copied;
  ASSERT_TRUE(WaitFor([&] { return !(copied = Paste()).empty(); })) << "nothing was copied";

  GetParam().end(user);
  int status = 0;
  bool ended = WaitFor([&] { return waitpid(program, &status, WNOHANG) == program; });
  if (!ended) kill(program, SIGKILL);
  ASSERT_TRUE(ended) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  EXPECT_EQ(Paste(), copied);
  pid_t server = user.ClipboardServer();
  ASSERT_NE(server, 0);
  EXPECT_NE(server, program);
  user.TakeClipboard();
  EXPECT_TRUE(WaitFor([&] { return Ended(server); })) << "the clipboard's keeper stayed";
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
