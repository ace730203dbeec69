#pragma once
// The window systems the program deals with beyond what Qt does for it. X11 and Wayland each need a
// few things that Qt leaves out, kept in x11/ and wayland/ and built only where those systems exist;
// these calls are the one way in, and on a platform with neither, or on another of Qt's platforms
// (offscreen, say), they do nothing.

#include <functional>

class QApplication;
class QWidget;

namespace platform {

// Whether the application runs on Qt's X11 platform, or as a Wayland client (Qt's wayland or
// wayland-egl platform).
bool OnX11();
bool OnWayland();

// Calls announced each time an X11 window manager announces a new frame for the form's window
// (_NET_FRAME_EXTENTS), once Qt has taken the announcement in; ends with the form.
void WatchFrameAnnouncements(QWidget* form, std::function<void()> announced);

// Has an X11 window manager treat the dialog as a window of its own that stays off the taskbar
// (DialogKind.h), each time it is shown.
void MarkNormalWindow(QWidget* dialog);

// On Wayland, every window lets the compositor answer its last frame as it goes
// (wayland/WaylandFrameCallbacks.h).
void FinishFramesBeforeWindowsGo(QApplication& application);

} // namespace platform
