#pragma once
// On a Wayland desktop, every window waits, as it is hidden or destroyed, until the compositor has
// answered the last frame it drew. Qt 6.4's Wayland client (Debian 12's) takes that answer on a thread
// of its own and can free the frame's callback twice, and abort, when the answer comes in just as the
// window goes; later Qt releases lock it. The wait is at most a frame's time, or 120 ms where the
// compositor no longer draws the window, and input waits meanwhile. Elsewhere nothing changes.

class QApplication;

namespace platform {

// Installs the wait for every window of the application, when it runs on Wayland.
void FinishFramesBeforeWindowsGo(QApplication& application);

} // namespace platform
