/*
 * Tells, before Qt starts, whether a display can be opened. It connects to the Wayland
 * compositor's Unix socket and opens the X display, trying only the systems that QT_QPA_PLATFORM
 * names. It also reports which Qt platform is in use.
 */
#include "platform/display_system.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#ifdef LV_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace lv {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// A Wayland compositor's socket: WAYLAND_DISPLAY is a path, or a name in XDG_RUNTIME_DIR.
bool WaylandReachable() {
  const std::string_view name = Environment("WAYLAND_DISPLAY");
  if (name.empty()) return false;
  std::string path(name);
  // A relative name is joined to XDG_RUNTIME_DIR; with that variable unset it becomes a path under
  // the root.
  if (name.front() != '/') path = std::string(Environment("XDG_RUNTIME_DIR")) + "/" + path;
  sockaddr_un address{};
  // sun_path must also hold the terminating NUL, hence the >=.
  if (path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool reached = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(socket);
  return reached;
}

bool X11Reachable() {
  // Without X11 support built in, a non-empty DISPLAY alone counts as reachable.
  if (Environment("DISPLAY").empty()) return false;
#ifdef LV_HAVE_X11
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XCloseDisplay(display);
#endif
  return true;
}

}  // namespace

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool DisplayReachable() {
  const std::string_view platform = Environment("QT_QPA_PLATFORM");  // may list several, "wayland;xcb"
  const bool namesWayland = platform.find("wayland") != std::string_view::npos;
  const bool namesX11 = platform.find("xcb") != std::string_view::npos;
  // A platform such as "offscreen" needs no display server, so it counts as reachable without a
  // probe.
  if (!platform.empty() && !namesWayland && !namesX11) return true;
  return ((platform.empty() || namesWayland) && WaylandReachable()) ||
         ((platform.empty() || namesX11) && X11Reachable());
}

}  // namespace lv
