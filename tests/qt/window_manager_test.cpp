// The windows under a window manager that honours the standard hints (openbox, started by the
// fixture on the test's own X server): centred with their frames, and neither resizable nor
// maximisable.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <QTest>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "qt_driver.h"

extern char** environ;

namespace promptcraft::testing {
namespace {

struct Free {
  void operator()(void* p) const { std::free(p); }
};

// The window-manager hints of the test's X server, read as any program reads them.
class XServer {
 public:
  XServer() : c_(xcb_connect(nullptr, nullptr)) {}
  ~XServer() { xcb_disconnect(c_); }

  xcb_atom_t Atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, Free> reply(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  std::vector<std::uint32_t> Property(xcb_window_t window, const char* name) {
    std::unique_ptr<xcb_get_property_reply_t, Free> reply(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr));
    if (!reply || reply->format != 32) return {};
    auto* values = static_cast<std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
  }

  xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }

 private:
  xcb_connection_t* c_;
};

class UnderOpenbox : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char* argv[] = {const_cast<char*>("openbox"), const_cast<char*>("--sm-disable"), nullptr};
    ASSERT_EQ(posix_spawnp(&openbox_, "openbox", nullptr, nullptr, argv, environ), 0);
    XServer x;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !x.Property(x.Root(), "_NET_SUPPORTING_WM_CHECK").empty(); }, 10000))
        << "openbox did not start";
  }
  static void TearDownTestSuite() {
    kill(openbox_, SIGTERM);
    waitpid(openbox_, nullptr, 0);
  }

  // The window's outer rectangle stands in the middle of the screen, to the pixel.
  static void ExpectCentredWithItsFrame(QtDriver& driver, const char* window) {
    QWidget* widget = QtDriver::FindWindow(window);
    ASSERT_NE(widget, nullptr);
    QRect outer = widget->frameGeometry();
    QRect screen = widget->screen()->geometry();
    EXPECT_GT(outer.height(), widget->height()) << window << " has no title bar";
    EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1) << window;
    EXPECT_LE(std::abs(outer.center().y() - screen.center().y()), 1) << window;
    auto geometry = driver.WindowGeometry(window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->height, platform::qt::TwipsOf(outer.height()));
  }

  // The window asks for no minimise or maximise button, and the window manager lets it be
  // neither resized nor maximised.
  static void ExpectFixedBorder(const char* window) {
    QWidget* widget = QtDriver::FindWindow(window);
    ASSERT_NE(widget, nullptr);
    XServer x;
    auto id = static_cast<xcb_window_t>(widget->winId());
    std::vector<std::uint32_t> motif = x.Property(id, "_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5u) << window;
    constexpr std::uint32_t kMinimise = 0x08, kMaximise = 0x10;              // functions
    constexpr std::uint32_t kMinimiseButton = 0x20, kMaximiseButton = 0x40;  // decorations
    EXPECT_EQ(motif[1] & (kMinimise | kMaximise), 0u) << window;
    EXPECT_EQ(motif[2] & (kMinimiseButton | kMaximiseButton), 0u) << window;
    std::vector<std::uint32_t> allowed = x.Property(id, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_FALSE(allowed.empty()) << window << " is not managed";
    for (const char* action :
         {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
      EXPECT_EQ(std::ranges::count(allowed, x.Atom(action)), 0) << window << " allows " << action;
  }

  static pid_t openbox_;
};

pid_t UnderOpenbox::openbox_ = 0;

TEST_F(UnderOpenbox, BothWindowsOpenCentredWithTheirFramesAndAFixedBorder) {
  QtDriver driver;
  EXPECT_TRUE(driver.Run({
      [&] {
        ExpectCentredWithItsFrame(driver, "frmMain");
        ExpectFixedBorder("frmMain");
      },
      [&] { driver.Click("frmMain", "mnuHlpAbout"); },
      [&] {
        ExpectCentredWithItsFrame(driver, "frmAbout");
        ExpectFixedBorder("frmAbout");
      },
  }));
}

}  // namespace
}  // namespace promptcraft::testing
