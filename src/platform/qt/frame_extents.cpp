/*
 * Works out the window manager's frame around a Qt window and converts between frame and inside
 * positions. For a visible window Qt's own geometry is enough; for a hidden one on X, FrameOf asks
 * the window manager over a separate xcb connection and stores the answer as a property on the
 * widget. FramePosition and MoveFrame both go through FrameOf, so the first call on a hidden
 * window may block briefly and later ones reuse the stored margins.
 */
#include "platform/qt/frame_extents.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QVariant>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace promptcraft::platform::qt {
namespace {

constexpr int kPatienceMs = 500;
constexpr const char* kAskedProperty = "promptcraftFrame";

// xcb replies are allocated with malloc, so the smart pointer has to release them with free()
// rather than delete.
struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The four extents (left, right, top, bottom), when the window has them.
bool ReadExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents, QMargins& frame) {
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  // Four 32-bit values make 16 bytes; any other length means the property is absent or malformed,
  // and frame is left untouched.
  if (!reply || xcb_get_property_value_length(reply.get()) != 16) return false;
  auto* values = static_cast<std::uint32_t*>(xcb_get_property_value(reply.get()));
  // QMargins takes left, top, right, bottom, hence the swapped indices: extents 1, 2, 30, 4 become
  // left 1, top 30, right 2, bottom 4.
  frame = QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                   static_cast<int>(values[1]), static_cast<int>(values[3]));
  return true;
}

// Whether the running window manager answers _NET_REQUEST_FRAME_EXTENTS.
bool ManagerAnswers(xcb_connection_t* c, xcb_window_t root, xcb_atom_t request) {
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, Intern(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
      nullptr));
  if (!reply) return false;
  auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes and an atom takes four. A missing property has length 0, so the search
  // finds nothing and the result is false.
  int count = xcb_get_property_value_length(reply.get()) / 4;
  return std::find(atoms, atoms + count, request) != atoms + count;
}

// Asks the window manager, as the window-manager hints describe, and waits for its answer.
QMargins AskWindowManager(xcb_window_t window) {
  QMargins frame;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) {
    xcb_disconnect(c);
    return frame;
  }
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_atom_t request = Intern(c, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_atom_t extents = Intern(c, "_NET_FRAME_EXTENTS");
  // A manager that doesn't list the request is not asked, which avoids waiting for an answer that
  // won't come. Extents already on the window are used as they are.
  if (ManagerAnswers(c, root, request) && !ReadExtents(c, window, extents, frame)) {
    std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Selected before the request is sent, so that a quick answer is not missed.
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = window;
    ask.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    bool answered = false;
    while (!answered && poll(&fd, 1, kPatienceMs) > 0) {
      // One wake-up can bring several events, so the queue is emptied before polling again;
      // unrelated ones are freed and don't end the wait.
      while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
        answered = answered || ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                                change->atom == extents);
        std::free(event);
      }
    }
    if (answered) ReadExtents(c, window, extents, frame);
  }
  xcb_disconnect(c);
  return frame;
}

}  // namespace

QMargins FrameOf(QWidget& window) {
  if (window.isVisible()) {
    QRect outer = window.frameGeometry(), inner = window.geometry();
    // QRect's right() and bottom() lie one pixel inside the true edge, but the offset is the same
    // in both rectangles and cancels out.
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }
  // On other platforms winId() is not an X window, so the query below would have no meaning.
  if (QGuiApplication::platformName() != "xcb") return {};
  // Asked once per window: the frame of a window does not change before it is shown.
  QVariant asked = window.property(kAskedProperty);
  // Validity depends on the property having been set, not on its value, so an empty frame is
  // remembered too and not asked for again.
  if (asked.isValid()) return asked.value<QMargins>();
  QMargins frame = AskWindowManager(static_cast<xcb_window_t>(window.winId()));
  window.setProperty(kAskedProperty, QVariant::fromValue(frame));
  return frame;
}

QPoint FramePosition(QWidget& window) {
  if (window.isVisible()) return window.frameGeometry().topLeft();
  QMargins frame = FrameOf(window);
  return window.pos() - QPoint(frame.left(), frame.top());
}

void MoveFrame(QWidget& window, QPoint to) {
  if (window.isVisible()) {
    window.move(to);
    return;
  }
  QMargins frame = FrameOf(window);
  // The inverse of FramePosition: with a frame of left 1 and top 30, a target of (100, 100) puts
  // the inside at (101, 130), and FramePosition then returns (100, 100).
  window.move(to + QPoint(frame.left(), frame.top()));
}

}  // namespace promptcraft::platform::qt
