/*
 * Keeps a text on the X clipboard after the calling program ends, by leaving it with a detached
 * process. KeepServingClipboard forks twice and waits on a pipe; the grandchild runs RunHolder,
 * which opens its own display connection, takes the selection through Holder and writes one byte
 * to the pipe once it is the owner. It then stays in an event loop that answers paste requests
 * until ownership or the display is lost. ClipboardManagerRuns is a separate check that uses a
 * short-lived connection.
 */
#include "platform/qt/clipboard_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace promptcraft::platform::qt {
namespace {

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
  // The 0 lets the server create an atom it doesn't know yet, so XCB_ATOM_NONE comes back only
  // when the request fails.
  auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

xcb_window_t OwnerOf(xcb_connection_t* c, xcb_atom_t selection) {
  auto* reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
  xcb_window_t owner = reply != nullptr ? reply->owner : XCB_NONE;
  std::free(reply);
  return owner;
}

// The next event, or null when none came within the time or the display went away.
xcb_generic_event_t* NextEvent(xcb_connection_t* c, int timeoutMs) {
  // Looks in the queue first: waiting for an earlier reply may already have read events off the
  // socket, and poll() would not wake for those. The caller frees the event.
  if (xcb_generic_event_t* event = xcb_poll_for_event(c)) return event;
  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  // A wake-up may bring no complete event, so the wait starts again with the full time.
  while (!xcb_connection_has_error(c) && poll(&fd, 1, timeoutMs) > 0) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(c)) return event;
  }
  return nullptr;
}

constexpr int kForever = -1;

// The selection holder of the child process: one unmapped window, the clipboard's atoms, and
// the text.
class Holder {
 public:
  Holder(xcb_connection_t* c, std::string text) : c_(c), text_(std::move(text)) {
    clipboard_ = Intern(c, "CLIPBOARD");
    targets_ = Intern(c, "TARGETS");
    timestamp_ = Intern(c, "TIMESTAMP");
    incr_ = Intern(c, "INCR");
    textTargets_ = {Intern(c, "UTF8_STRING"), Intern(c, "text/plain;charset=utf-8"),
                    XCB_ATOM_STRING, Intern(c, "TEXT"), Intern(c, "text/plain")};
    // Big requests make the limit megabytes; larger texts go in pieces (INCR).
    maxBytes_ = std::min<std::size_t>(xcb_get_maximum_request_length(c) * 4 - 64, 1 << 22);
  }

  // Owns the clipboard, stamped with the server's time as the selection rules ask.
  bool Own() {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    window_ = xcb_generate_id(c_);
    // Property events must be selected as the window is created, because the property change below
    // is what brings back an event carrying the server's time.
    std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, Intern(c_, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_flush(c_);
    while (xcb_generic_event_t* event = NextEvent(c_, 2000)) {
      bool stamped = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
      if (stamped) time_ = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
      std::free(event);
      if (stamped) break;
    }
    // Still at its initial value means no stamp arrived, so ownership is not attempted.
    if (time_ == XCB_CURRENT_TIME) return false;
    xcb_set_selection_owner(c_, window_, clipboard_, time_);
    // The server ignores a refused claim without an error, so only asking for the owner shows
    // whether it succeeded.
    return OwnerOf(c_, clipboard_) == window_;
  }

  // Serves requests until another program owns the clipboard or the display goes away.
  void Serve() {
    while (xcb_generic_event_t* event = NextEvent(c_, kForever)) {
      std::uint8_t type = event->response_type & 0x7F;
      if (type == XCB_SELECTION_REQUEST) {
        Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
      }
      std::free(event);
      // The type was copied out before the event was freed. lost_ covers a clear event that
      // SendInPieces consumed during a transfer, which this loop would never see.
      if (type == XCB_SELECTION_CLEAR || lost_) return;
    }
  }

 private:
  bool IsText(xcb_atom_t target) const {
    return std::ranges::find(textTargets_, target) != textTargets_.end();
  }

  void Answer(const xcb_selection_request_event_t& request) {
    // Old requestors name no property: the target's name serves as one.
    xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
    // A request dated before this window took the clipboard was meant for an earlier owner and is
    // refused; XCB_CURRENT_TIME carries no date and is accepted.
    bool ours = request.selection == clipboard_ &&
                (request.time == XCB_CURRENT_TIME || request.time >= time_);
    if (!ours) {
      // A notification with no property tells the requestor that the conversion was refused, so it
      // doesn't wait for data.
      property = XCB_NONE;
    } else if (request.target == targets_) {
      std::vector<xcb_atom_t> offered = {targets_, timestamp_};
      offered.insert(offered.end(), textTargets_.begin(), textTargets_.end());
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                          static_cast<std::uint32_t>(offered.size()), offered.data());
    } else if (request.target == timestamp_) {
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_INTEGER,
                          32, 1, &time_);
    } else if (IsText(request.target) && text_.size() <= maxBytes_) {
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                          static_cast<std::uint32_t>(text_.size()), text_.data());
    } else if (IsText(request.target)) {
      SendInPieces(request, property);
      // SendInPieces has already notified the requestor, and a second notification would not match
      // any request.
      return;
    } else {
      property = XCB_NONE;
    }
    Notify(request, property);
  }

  void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(c_);
  }

  // The incremental transfer: each piece once the requestor has deleted the one before, an
  // empty piece last.
  void SendInPieces(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Listening must begin before the INCR property is set, or its deletion, which asks for the
    // first piece, could be missed.
    xcb_change_window_attributes(c_, request.requestor, XCB_CW_EVENT_MASK, &events);
    std::uint32_t size = static_cast<std::uint32_t>(text_.size());
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, incr_, 32, 1,
                        &size);
    Notify(request, property);
    std::size_t sent = 0;
    bool done = false;
    while (!done) {
      xcb_generic_event_t* event = NextEvent(c_, 5000);
      if (event == nullptr) break;  // the requestor gave up
      std::uint8_t type = event->response_type & 0x7F;
      if (type == XCB_SELECTION_CLEAR) lost_ = true;
      auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
      if (type == XCB_PROPERTY_NOTIFY && change->window == request.requestor &&
          change->atom == property && change->state == XCB_PROPERTY_DELETE) {
        // With a 4194304-byte limit, 10000000 bytes go as 4194304, 4194304 and 1611392; then sent
        // equals the size, the piece is 0 bytes long, and that empty write ends the transfer.
        std::size_t piece = std::min(maxBytes_, text_.size() - sent);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target,
                            8, static_cast<std::uint32_t>(piece), text_.data() + sent);
        xcb_flush(c_);
        done = piece == 0;
        sent += piece;
      }
      std::free(event);
    }
    // The requestor's window outlives the transfer, so its property events are switched off again
    // to keep them out of Serve.
    events = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(c_, request.requestor, XCB_CW_EVENT_MASK, &events);
    xcb_flush(c_);
  }

  xcb_connection_t* c_;
  std::string text_;
  xcb_window_t window_ = XCB_NONE;
  // The server time at which ownership began; Own sets it, and Answer compares requests with it
  // and returns it for TIMESTAMP.
  xcb_timestamp_t time_ = XCB_CURRENT_TIME;
  xcb_atom_t clipboard_, targets_, timestamp_, incr_;
  std::vector<xcb_atom_t> textTargets_;
  std::size_t maxBytes_;
  bool lost_ = false;
};

// The child keeps nothing of the program but the text: no descriptor, no terminal, no Qt.
[[noreturn]] void RunHolder(const std::string& text, int ready) {
  setsid();
  // With SIGPIPE ignored, writing to a pipe the parent has stopped reading returns an error, and
  // the holder exits through the check on write().
  signal(SIGPIPE, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
  int null = open("/dev/null", O_RDWR);
  for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
  // The pipe moves to descriptor 3 so that everything from 4 up can be closed in one call,
  // including the display connection inherited from the parent.
  dup2(ready, 3);
  close_range(4, ~0U, 0);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  // _exit skips the exit handlers and buffered output copied from the parent. Leaving before the
  // byte is written closes the pipe, which the parent reads as failure.
  if (xcb_connection_has_error(c)) _exit(1);
  Holder holder(c, text);
  if (!holder.Own()) _exit(1);
  char yes = 1;
  if (write(3, &yes, 1) != 1) _exit(1);
  close(3);
  holder.Serve();
  xcb_disconnect(c);
  _exit(0);
}

}  // namespace

bool ClipboardManagerRuns() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  bool runs =
      !xcb_connection_has_error(c) && OwnerOf(c, Intern(c, "CLIPBOARD_MANAGER")) != XCB_NONE;
  xcb_disconnect(c);
  return runs;
}

// Forked twice, so that the holder is nobody's child and leaves no zombie behind.
bool KeepServingClipboard(const std::string& utf8) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    if (fork() == 0) RunHolder(utf8, ready[1]);
    _exit(0);
  }
  // The parent must drop its own write end, or a holder that dies would never show up as end of
  // file.
  close(ready[1]);
  if (child < 0) {
    close(ready[0]);
    return false;
  }
  // The middle process exits right after forking, so this wait is short and reaps it.
  waitpid(child, nullptr, 0);
  pollfd fd{ready[0], POLLIN, 0};
  char yes = 0;
  // The time limit is longer than the two seconds Own waits for an event. End of file makes read()
  // return 0, so a failed holder gives false without using up the limit.
  bool held = poll(&fd, 1, 3000) > 0 && read(ready[0], &yes, 1) == 1 && yes == 1;
  close(ready[0]);
  return held;
}

}  // namespace promptcraft::platform::qt
