/*
 * Chooses the Qt platform name by trying candidates in order until one has both its plugin file on
 * disk and, for X and Wayland, a display that accepts a connection. The candidates come from the
 * environment or from a default list. The probes use xcb and a plain Unix socket instead of Qt, so
 * they work before any application object exists, and each closes its connection again.
 */
#include "platform/qt/session.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <cstdlib>
#include <cstring>

namespace promptcraft::platform::qt {
namespace {

// An unset variable and an empty one read the same, and a null pointer never reaches std::string.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Where Qt looks for its platform plugins.
QStringList PluginFolders() {
  QStringList folders;
  for (const char* variable : {"QT_QPA_PLATFORM_PLUGIN_PATH"}) {
    for (const QString& path : QString::fromLocal8Bit(Environment(variable)).split(':'))
      if (!path.isEmpty()) folders << path;
  }
  // This variable names plugin roots, whose platform plugins lie one folder down; the variable
  // above names the platform folder itself.
  for (const QString& path : QString::fromLocal8Bit(Environment("QT_PLUGIN_PATH")).split(':'))
    if (!path.isEmpty()) folders << path + "/platforms";
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
  return folders;
}

bool PluginInstalled(const QString& pattern) {
  for (const QString& folder : PluginFolders()) {
    if (!QDir(folder).entryList({pattern}, QDir::Files).isEmpty()) return true;
  }
  return false;
}

bool XAnswers() {
  // xcb_connect gives a connection object even on failure, so the error has to be asked for, and
  // the object is released either way.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

// The compositor's socket, named as Wayland clients name it, takes a connection.
bool WaylandAnswers() {
  // This variable hands over a descriptor that is already connected, so there is no socket path to
  // try.
  if (!Environment("WAYLAND_SOCKET").empty()) return true;
  std::string name = Environment("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  std::string path = name.front() == '/' ? name : Environment("XDG_RUNTIME_DIR") + "/" + name;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its closing zero must fit in sun_path, hence >= and the copy of size + 1 bytes
  // below. A relative path, as when XDG_RUNTIME_DIR holds one, is refused.
  if (path.front() != '/' || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  bool answers = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) close(fd);
  return answers;
}

bool Reachable(const QString& platform) {
  QString name = platform.section(':', 0, 0);  // options follow a colon
  if (name == "xcb") return PluginInstalled("libqxcb.so") && XAnswers();
  if (name.startsWith("wayland")) return PluginInstalled("libqwayland-*.so") && WaylandAnswers();
  return PluginInstalled("libq" + name + ".so");
}

}  // namespace

std::optional<std::string> ReachableSession() {
  QStringList asked =
      QString::fromLocal8Bit(Environment("QT_QPA_PLATFORM")).split(';', Qt::SkipEmptyParts);
  if (asked.isEmpty()) {
    bool wayland =
        !Environment("WAYLAND_DISPLAY").empty() || Environment("XDG_SESSION_TYPE") == "wayland";
    asked = wayland ? QStringList{"wayland", "xcb"} : QStringList{"xcb"};
  }
  // The whole entry is returned, options included, while Reachable looks only at the part before
  // the colon.
  for (const QString& platform : asked) {
    if (Reachable(platform)) return platform.toStdString();
  }
  return std::nullopt;
}

}  // namespace promptcraft::platform::qt
