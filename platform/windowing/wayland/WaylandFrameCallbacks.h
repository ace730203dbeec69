#pragma once
// On a Wayland desktop, every window, as it is hidden or destroyed, first lets the compositor answer
// the last frame it drew. Qt 6.4's Wayland client (Debian 12's) takes that answer on a thread of its
// own and can free the frame's callback twice, and abort, when the answer comes in just as the window
// goes; later Qt releases lock it. A window with no frame in flight goes at once. One that drew just
// before waits 120 ms, longer than Qt itself waits for an answer, since Qt gives no sign of the answer
// to a window on its way out. Input waits meanwhile. Elsewhere nothing changes.

class QApplication;

namespace platform::wayland {

// Installs the wait for every window of the application, which runs on Wayland.
void FinishFramesBeforeWindowsGo(QApplication& application);

} // namespace platform::wayland
