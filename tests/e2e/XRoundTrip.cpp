// A round trip through another client of the X display, for the end-to-end tests: it returns once
// that client has handled everything the display sent it before, so a test never has to guess with a
// sleep. Clients handle their events in order, so an answer to a request sent now proves that every
// earlier event (a key, a click, a move request) has been dealt with.
//
//   x-round-trip wm SECONDS              the window manager, which answers a frame extents request,
//                                        or where it takes none (KWin), a conversion of its manager
//                                        selection
//   x-round-trip program WINDOW SECONDS  the program owning WINDOW, which answers the window manager's
//                                        ping; asked twice, since a toolkit may answer the ping while
//                                        the input that came with it still waits to be delivered
//
// Exits 0 once answered, 1 when no answer came within SECONDS, 2 on a wrong command line.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

struct TFree {
  void operator()(void* pointer) const { std::free(pointer); }
};
template <class T> using TReply = std::unique_ptr<T, TFree>;

class TDisplay final {
public:
  TDisplay() : Connection(xcb_connect(nullptr, &ScreenNumber)) {}
  ~TDisplay() { xcb_disconnect(Connection); }
  TDisplay(const TDisplay&) = delete;
  TDisplay& operator=(const TDisplay&) = delete;

  bool Usable() const { return xcb_connection_has_error(Connection) == 0; }
  int Screen() const { return ScreenNumber; }
  xcb_connection_t* Get() const { return Connection; }

  xcb_window_t Root() const {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(Connection));
    for (int i = 0; i < ScreenNumber; ++i) {
      xcb_screen_next(&screens);
    }
    return screens.data->root;
  }

  xcb_atom_t Atom(const char* name) const {
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        Connection, xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  // Waits until an event that `wanted` accepts arrives, or the deadline passes.
  bool WaitFor(TClock::time_point deadline, const std::function<bool(const xcb_generic_event_t&)>& wanted) const {
    xcb_flush(Connection);
    for (;;) {
      while (const TReply<xcb_generic_event_t> event{xcb_poll_for_event(Connection)}) {
        if (wanted(*event)) {
          return true;
        }
      }
      if (!Usable()) {
        return false;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
      if (left <= 0) {
        return false;
      }
      pollfd socket{xcb_get_file_descriptor(Connection), POLLIN, 0};
      ::poll(&socket, 1, static_cast<int>(left));
    }
  }

private:
  int ScreenNumber = 0;
  xcb_connection_t* Connection;
};

int EventType(const xcb_generic_event_t& event) { return event.response_type & 0x7F; }

xcb_client_message_event_t Message(xcb_window_t window, xcb_atom_t type) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  return message;
}

// Asks the window manager for the frame it would give a new window; it answers by setting the
// window's _NET_FRAME_EXTENTS.
bool WindowManagerRoundTrip(const TDisplay& display, TClock::time_point deadline) {
  xcb_connection_t* const connection = display.Get();
  const xcb_window_t root = display.Root();
  const xcb_atom_t request = display.Atom("_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = display.Atom("_NET_FRAME_EXTENTS");
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  const xcb_client_message_event_t message = Message(window, request);
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  const bool answered = display.WaitFor(deadline, [&](const xcb_generic_event_t& event) {
    if (EventType(event) != XCB_PROPERTY_NOTIFY) {
      return false;
    }
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return change.window == window && change.atom == extents && change.state == XCB_PROPERTY_NEW_VALUE;
  });
  xcb_destroy_window(connection, window);
  xcb_flush(connection);
  return answered;
}

// Whether the window manager lists the atom among those it supports.
bool Supports(const TDisplay& display, xcb_atom_t wanted) {
  xcb_connection_t* const connection = display.Get();
  const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, display.Root(), display.Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
      nullptr));
  if (!reply || reply->format != 32) {
    return false;
  }
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// Asks the owner of the window manager's selection (WM_Sn) for the time it took the selection: a
// manager answers that conversion, and ours is queued behind everything sent to it before.
bool ManagerSelectionRoundTrip(const TDisplay& display, TClock::time_point deadline) {
  xcb_connection_t* const connection = display.Get();
  const std::string selection = "WM_S" + std::to_string(display.Screen());
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, display.Root(), 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_convert_selection(connection, window, display.Atom(selection.c_str()), display.Atom("TIMESTAMP"),
                        display.Atom("X_ROUND_TRIP"), XCB_CURRENT_TIME);
  const bool answered = display.WaitFor(deadline, [&](const xcb_generic_event_t& event) {
    return EventType(event) == XCB_SELECTION_NOTIFY &&
           reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == window;
  });
  xcb_destroy_window(connection, window);
  xcb_flush(connection);
  return answered;
}

// Pings the program as a window manager does; it answers by sending the message back to the root.
bool ProgramRoundTrip(const TDisplay& display, xcb_window_t window, std::uint32_t token, TClock::time_point deadline) {
  xcb_connection_t* const connection = display.Get();
  const xcb_atom_t protocols = display.Atom("WM_PROTOCOLS");
  const xcb_atom_t ping = display.Atom("_NET_WM_PING");
  xcb_client_message_event_t message = Message(window, protocols);
  message.data.data32[0] = ping;
  message.data.data32[1] = token;
  message.data.data32[2] = window;
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  return display.WaitFor(deadline, [&](const xcb_generic_event_t& event) {
    if (EventType(event) != XCB_CLIENT_MESSAGE) {
      return false;
    }
    const auto& answer = reinterpret_cast<const xcb_client_message_event_t&>(event);
    return answer.type == protocols && answer.data.data32[0] == ping && answer.data.data32[1] == token &&
           answer.data.data32[2] == window;
  });
}

int Usage() {
  std::fprintf(stderr, "usage: x-round-trip wm SECONDS | x-round-trip program WINDOW SECONDS\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (!((what == "wm" && argc == 3) || (what == "program" && argc == 4))) {
    return Usage();
  }
  char* end = nullptr;
  const long seconds = std::strtol(argv[argc - 1], &end, 10);
  if (*end != '\0' || seconds <= 0) {
    return Usage();
  }
  const TClock::time_point deadline = TClock::now() + std::chrono::seconds(seconds);
  const TDisplay display;
  if (!display.Usable()) {
    std::fprintf(stderr, "x-round-trip: cannot open the display\n");
    return 1;
  }
  if (what == "wm") {
    const bool extents = Supports(display, display.Atom("_NET_REQUEST_FRAME_EXTENTS"));
    if (extents ? WindowManagerRoundTrip(display, deadline) : ManagerSelectionRoundTrip(display, deadline)) {
      return 0;
    }
    std::fprintf(stderr, "x-round-trip: the window manager did not answer within %ld s\n", seconds);
    return 1;
  }
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], &end, 0));
  if (*end != '\0' || window == 0) {
    return Usage();
  }
  // Selected on the root before the first ping goes out, so that no answer can be missed. Qt sends
  // its answer to the root's structure listeners, other toolkits to its substructure listeners.
  const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(display.Get(), display.Root(), XCB_CW_EVENT_MASK, &events);
  // Tokens of our own, so that the window manager's pings and their answers are never taken for ours.
  const auto token = static_cast<std::uint32_t>(::getpid()) << 8U;
  for (std::uint32_t round = 1; round <= 2; ++round) {
    if (!ProgramRoundTrip(display, window, token + round, deadline)) {
      std::fprintf(stderr, "x-round-trip: window %s did not answer within %ld s\n", argv[2], seconds);
      return 1;
    }
  }
  return 0;
}
