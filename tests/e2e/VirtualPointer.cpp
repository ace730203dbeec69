// A mouse for end-to-end tests on a wlroots compositor (sway), which has no pointer of its own when it
// runs headless. One virtual pointer lives for the whole run, so the seat never loses its pointer
// between steps (a client that sees the pointer go and come back may miss the next press). Commands
// come one a line on standard input, and each is answered "ok" once the compositor has taken it:
//
//   move X Y     put the pointer at (X, Y) of the desktop, whose size is given on the command line
//   press        press the left button
//   release      release it
//
// The protocol (wlr-virtual-pointer-unstable-v1) is small enough to describe here by hand, which
// spares the build a protocol file and a code generator.

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

extern const wl_interface PointerInterface;

const wl_interface* NoTypes[5] = {};
const wl_interface* CreateTypes[] = {&wl_seat_interface, &PointerInterface};

const wl_message ManagerRequests[] = {
    {"create_virtual_pointer", "?on", CreateTypes},
    {"destroy", "", NoTypes},
};
const wl_interface ManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, ManagerRequests, 0, nullptr};

// All nine requests in protocol order, so that the opcodes below are the protocol's.
const wl_message PointerRequests[] = {
    {"motion", "uff", NoTypes},   {"motion_absolute", "uuuuu", NoTypes},
    {"button", "uuu", NoTypes},   {"axis", "uuf", NoTypes},
    {"frame", "", NoTypes},       {"axis_source", "u", NoTypes},
    {"axis_stop", "uu", NoTypes}, {"axis_discrete", "uufi", NoTypes},
    {"destroy", "", NoTypes},
};
const wl_interface PointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, PointerRequests, 0, nullptr};

enum : std::uint32_t { CreatePointer = 0 };
enum : std::uint32_t { MotionAbsolute = 1, Button = 2, Frame = 4, Destroy = 8 };
constexpr std::uint32_t LeftButton = 0x110; // BTN_LEFT of the Linux input codes

struct TGlobals {
  wl_seat* Seat = nullptr;
  wl_proxy* Manager = nullptr;
};

void Announce(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* globals = static_cast<TGlobals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->Seat) {
    globals->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, ManagerInterface.name) == 0) {
    globals->Manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &ManagerInterface, 1));
  }
}

void Withdraw(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener RegistryListener = {Announce, Withdraw};

std::uint32_t Now() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Send(wl_proxy* pointer, std::uint32_t opcode, auto... arguments) {
  wl_proxy_marshal_flags(pointer, opcode, nullptr, 1, 0, arguments...);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DESKTOP-WIDTH DESKTOP-HEIGHT < commands\n", argv[0]);
    return 2;
  }
  const auto width = static_cast<std::uint32_t>(std::stoul(argv[1]));
  const auto height = static_cast<std::uint32_t>(std::stoul(argv[2]));
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "virtual-pointer: no Wayland display to connect to\n");
    return 1;
  }
  TGlobals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &RegistryListener, &globals);
  wl_display_roundtrip(display);
  if (!globals.Manager) {
    std::fprintf(stderr, "virtual-pointer: the compositor offers no virtual pointers\n");
    return 1;
  }
  auto* pointer =
      wl_proxy_marshal_flags(globals.Manager, CreatePointer, &PointerInterface, 1, 0, globals.Seat, nullptr);
  wl_display_roundtrip(display);

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "move") {
      std::uint32_t x = 0;
      std::uint32_t y = 0;
      if (!(words >> x >> y) || x >= width || y >= height) {
        std::cout << "error: move X Y, inside the desktop" << std::endl;
        continue;
      }
      Send(pointer, MotionAbsolute, Now(), x, y, width, height);
    } else if (command == "press" || command == "release") {
      Send(pointer, Button, Now(), LeftButton, command == "press" ? 1U : 0U);
    } else {
      std::cout << "error: unknown command " << command << std::endl;
      continue;
    }
    Send(pointer, Frame);
    if (wl_display_roundtrip(display) < 0) {
      std::fprintf(stderr, "virtual-pointer: the compositor went away\n");
      return 1;
    }
    std::cout << "ok" << std::endl;
  }
  wl_proxy_marshal_flags(pointer, Destroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
