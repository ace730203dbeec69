/*
 * Borrows Qt's X connection, which stays Qt's to close, and looks up atoms on it.
 */
#include "X11Display.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform::x11 {

xcb_connection_t* X11Connection() {
  // None off X11: Qt gives the interface only where its platform is X11.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Each call waits for a round trip to the X server. The 0 passed for only_if_exists has the server
// create a missing atom, so XCB_ATOM_NONE means no connection or a failed request.
xcb_atom_t X11Atom(const char* name) {
  xcb_connection_t* const connection = X11Connection();
  if (!connection) {
    return XCB_ATOM_NONE;
  }
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace platform::x11
