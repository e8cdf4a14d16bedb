#include "platform/task_bar.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/display_system.h"

#if __has_include(<xcb/xcb.h>) && __has_include(<dlfcn.h>)
#include <QtGui/qguiapplication_platform.h>
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#define LV_TASK_BAR_XCB 1
#endif

namespace lv {

#ifdef LV_TASK_BAR_XCB
namespace {

// The few xcb calls needed, taken from the libxcb that Qt's X11 plugin has loaded already, so the
// program links no X11 library of its own.
struct Xcb {
  decltype(&xcb_intern_atom) internAtom = nullptr;
  decltype(&xcb_intern_atom_reply) internAtomReply = nullptr;
  decltype(&xcb_change_property) changeProperty = nullptr;
  decltype(&xcb_send_event) sendEvent = nullptr;
  decltype(&xcb_get_setup) getSetup = nullptr;
  decltype(&xcb_setup_roots_iterator) rootsIterator = nullptr;
  decltype(&xcb_flush) flush = nullptr;

  bool Loaded() const {
    return internAtom && internAtomReply && changeProperty && sendEvent && getSetup && rootsIterator && flush;
  }
};

template <typename Function>
void Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
}

const Xcb& Functions() {
  static const Xcb xcb = [] {
    Xcb x;
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return x;
    Find(library, "xcb_intern_atom", x.internAtom);
    Find(library, "xcb_intern_atom_reply", x.internAtomReply);
    Find(library, "xcb_change_property", x.changeProperty);
    Find(library, "xcb_send_event", x.sendEvent);
    Find(library, "xcb_get_setup", x.getSetup);
    Find(library, "xcb_setup_roots_iterator", x.rootsIterator);
    Find(library, "xcb_flush", x.flush);
    return x;
  }();
  return xcb;
}

xcb_atom_t Atom(const Xcb& x, xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      x.internAtom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = x.internAtomReply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

void KeepOutOfTaskBar(QWidget* window) {
  if (!OnX11()) return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  const Xcb& x = Functions();
  if (x11 == nullptr || x11->connection() == nullptr || !x.Loaded()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t state = Atom(x, connection, "_NET_WM_STATE");
  const xcb_atom_t skip[2] = {Atom(x, connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                              Atom(x, connection, "_NET_WM_STATE_SKIP_PAGER")};
  const auto id = static_cast<xcb_window_t>(window->winId());
  if (!window->isVisible()) {
    // Not mapped yet: the state is a property of the window, which Qt completes when it shows it.
    x.changeProperty(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, 2, skip);
  } else {
    // Mapped: the window manager is asked.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = state;
    event.data.data32[0] = 1;  // add
    event.data.data32[1] = skip[0];
    event.data.data32[2] = skip[1];
    event.data.data32[3] = 1;  // from a normal application
    const xcb_window_t root = x.rootsIterator(x.getSetup(connection)).data->root;
    x.sendEvent(connection, 0, root,
                XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char*>(&event));
  }
  x.flush(connection);
}

#else

void KeepOutOfTaskBar(QWidget*) {}

#endif

}  // namespace lv
