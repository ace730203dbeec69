/*
 * Picks the window system twice: at build time, by which of the X11 and Wayland parts are compiled
 * in, and at run time, by the name of Qt's platform.
 */
#include "WindowSystem.h"

#if ET_X11
#include "x11/X11WindowManager.h"
#endif
#if ET_WAYLAND
#include "wayland/WaylandFrameCallbacks.h"
#endif

#include <QGuiApplication>

namespace platform {

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void WatchFrameAnnouncements([[maybe_unused]] QWidget* form, [[maybe_unused]] std::function<void()> announced) {
#if ET_X11
  // A build with X11 support can still run on another platform, where there is no X connection to
  // use.
  if (OnX11()) {
    x11::WatchFrameExtents(form, std::move(announced));
  }
#endif
}

void MarkNormalWindow([[maybe_unused]] QWidget* dialog) {
#if ET_X11
  if (OnX11()) {
    x11::WriteNormalTypeWhenShown(dialog);
  }
#endif
}

void FinishFramesBeforeWindowsGo([[maybe_unused]] QApplication& application) {
#if ET_WAYLAND
  if (OnWayland()) {
    wayland::FinishFramesBeforeWindowsGo(application);
  }
#endif
}

} // namespace platform
