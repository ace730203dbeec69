// Prints the X window of the window that Windows (Wine) has in the foreground, in hexadecimal as
// xdotool and xwininfo print window ids, or nothing when there is none. The X input focus alone does
// not tell that a Windows program takes keys: Wine makes a window the foreground one only once it
// has handled the focus it was given, and until then keys go to the one before.
#include <windows.h>

#include <cstdint>
#include <cstdio>

int main() {
  HWND window = GetForegroundWindow();
  if (window == nullptr) {
    return 0;
  }
  // Wine's X11 driver keeps each top-level window's X window as a property of the window.
  const auto xWindow = reinterpret_cast<std::uintptr_t>(GetPropA(window, "__wine_x11_whole_window"));
  if (xWindow != 0) {
    std::printf("0x%llx\n", static_cast<unsigned long long>(xWindow));
  }
  return 0;
}
