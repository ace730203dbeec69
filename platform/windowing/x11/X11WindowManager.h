#pragma once
// What the program tells an X11 window manager and hears from it beyond what Qt's windows do: a
// dialog's window type, and the announcement of a form's new frame.

#include <functional>

class QWidget;

namespace platform::x11 {

// Calls announced each time the window manager announces a new frame for the form's window
// (_NET_FRAME_EXTENTS), once Qt has taken the announcement in. Ends with the form.
void WatchFrameExtents(QWidget* form, std::function<void()> announced);

// Writes the normal window type and the states that keep the dialog off the taskbar and the pager,
// each time the dialog is shown.
void WriteNormalTypeWhenShown(QWidget* dialog);

} // namespace platform::x11
