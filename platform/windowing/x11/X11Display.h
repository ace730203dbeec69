#pragma once
// The application's own connection to its X display, for the few things Qt's windows do not say to
// the window manager themselves.

#include <xcb/xproto.h>

namespace platform::x11 {

// Qt's connection to the display; none off X11.
xcb_connection_t* X11Connection();

// The atom of the name on that display; none off X11.
xcb_atom_t X11Atom(const char* name);

} // namespace platform::x11
