// Times a program from its start to its first window being mapped on the X server, and to its
// first settled frame: the last repaint of the window's first paint, once nothing has been drawn
// into it for a while. Reads its peak resident memory then and after a Copy, and closes it as a
// user would. Runs alternate the
// program and the toolkit's minimal window, and the report gives medians and the median of the
// pairwise ratios.
//
//   startup_bench ROUNDS -- PROGRAM... -- MINIMAL...
//
// A command may start through a launcher (wine, say): the memory is read from the process
// whose name ends the first word after the launcher's, or from the child when there is none.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
  double startupMs = 0;
  double settledMs = 0;
  long peakKiB = 0;      // after start-up
  long peakCopyKiB = 0;  // after a Copy; 0 when none was made
};

long PeakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

// The process that holds the window: the child, or under a launcher the program it started.
pid_t WindowOwner(Display* display, Window window, pid_t child) {
  Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return child;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && count == 1) {
    pid_t pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    if (pid > 0 && access(("/proc/" + std::to_string(pid)).c_str(), F_OK) == 0) return pid;
  }
  if (data) XFree(data);
  return child;
}

// The program's window, not a menu or a tool window of the toolkit: a window of the composer's
// size or near it. Wine maps its windows unmanaged when no window manager runs, so
// override-redirect does not tell.
bool IsMainWindow(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  return attributes.width >= 300 && attributes.height >= 250;
}

void Key(Display* display, KeySym sym, bool alt = false) {
  KeyCode altCode = XKeysymToKeycode(display, XK_Alt_L);
  KeyCode code = XKeysymToKeycode(display, sym);
  if (alt) XTestFakeKeyEvent(display, altCode, True, 0);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  if (alt) XTestFakeKeyEvent(display, altCode, False, 0);
  XFlush(display);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

// Alt+D, then Tab twice to "Copy Source CodeTo Clip Board", and Space presses it; the
// clipboard then says whether the Copy was made.
bool Copy(Display* display, Window window) {
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  Key(display, XK_d, true);
  Key(display, XK_Tab);
  Key(display, XK_Tab);
  Key(display, XK_space);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  FILE* clipboard = popen("xclip -o -selection clipboard 2>/dev/null", "r");
  char start[7] = {};
  bool copied =
      clipboard && std::fread(start, 1, 6, clipboard) == 6 && std::strcmp(start, "msgbox") == 0;
  if (clipboard) pclose(clipboard);
  return copied;
}

// When the window was last drawn into, after a quiet half second with no drawing at all.
Clock::time_point LastRepaint(Display* display, Window window) {
  int damageEvent = 0, damageError = 0;
  XDamageQueryExtension(display, &damageEvent, &damageError);
  Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  XSync(display, False);
  Clock::time_point last = Clock::now();
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  constexpr auto kQuiet = std::chrono::milliseconds(500);
  while (Clock::now() - last < kQuiet) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != damageEvent + XDamageNotify) continue;
      XDamageSubtract(display, damage, None, None);
      last = Clock::now();
    }
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(kQuiet - (Clock::now() - last));
    poll(&fd, 1, static_cast<int>(std::max<long>(1, left.count())));
  }
  XDamageDestroy(display, damage);
  return last;
}

void Close(Display* display, Window window) {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &close);
  XFlush(display);
}

Sample RunOnce(Display* display, const std::vector<std::string>& command, bool copy) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);  // drop what earlier runs left
  std::vector<char*> argv;
  for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  Sample sample;
  auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    std::exit(2);
  }
  Window window = 0;
  while (window == 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && IsMainWindow(display, event.xmap.window)) {
      window = event.xmap.window;
    }
  }
  sample.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  sample.settledMs =
      std::chrono::duration<double, std::milli>(LastRepaint(display, window) - start).count();
  pid_t owner = WindowOwner(display, window, child);
  sample.peakKiB = PeakKiB(owner);
  if (copy) {
    if (!Copy(display, window)) std::fprintf(stderr, "the Copy did not reach the clipboard\n");
    sample.peakCopyKiB = PeakKiB(owner);
  }
  Close(display, window);
  int status = 0;
  for (int i = 0; i < 100 && waitpid(child, &status, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  return sample;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s ROUNDS -- PROGRAM... -- MINIMAL...\n", argv[0]);
    return 2;
  }
  int rounds = std::atoi(argv[1]);
  std::vector<std::string> program, minimal;
  std::vector<std::string>* into = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      into = into == nullptr ? &program : &minimal;
    } else if (into != nullptr) {
      into->push_back(argv[i]);
    }
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  RunOnce(display, program, false);  // a first run warms the caches for both
  RunOnce(display, minimal, false);
  std::vector<double> settled, floorSettled, settledRatios;
  std::vector<double> ms, floorMs, ratios, peak, floorPeak, peakRatios, copyRatios;
  for (int round = 0; round < rounds; ++round) {
    Sample p = RunOnce(display, program, true);
    Sample m = RunOnce(display, minimal, false);
    ms.push_back(p.startupMs);
    floorMs.push_back(m.startupMs);
    ratios.push_back(p.startupMs / m.startupMs);
    settled.push_back(p.settledMs);
    floorSettled.push_back(m.settledMs);
    settledRatios.push_back(p.settledMs / m.settledMs);
    peak.push_back(p.peakKiB);
    floorPeak.push_back(m.peakKiB);
    peakRatios.push_back(double(p.peakKiB) / m.peakKiB);
    copyRatios.push_back(double(p.peakCopyKiB) / m.peakKiB);
  }
  std::printf("pairs: %d\n", rounds);
  std::printf("start-up to mapped: program %.1f ms, minimal %.1f ms, median ratio %.2f\n",
              Median(ms), Median(floorMs), Median(ratios));
  std::printf(
      "start-up to the first settled frame: program %.1f ms, minimal %.1f ms, median ratio "
      "%.2f\n",
      Median(settled), Median(floorSettled), Median(settledRatios));
  std::printf(
      "peak resident after start-up: program %.0f KiB, minimal %.0f KiB, median ratio %.2f\n",
      Median(peak), Median(floorPeak), Median(peakRatios));
  std::printf("peak resident after a Copy: median ratio to the minimal window %.2f\n",
              Median(copyRatios));
  XCloseDisplay(display);
  return 0;
}
