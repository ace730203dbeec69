#pragma once
// A form's frame and place: the window manager's border and caption bar, on or off (changing it
// recreates the native window, which comes back without a shape region; a visible form is shown
// again), and the middle of the desktop.

#include <functional>

class QWidget;

namespace platform {

bool HasFrame(const QWidget* form);
void SetFrame(QWidget* form, bool framed);

// Puts the form's frame, border and caption bar included, in the middle of its screen's available
// area. The window manager's frame may arrive after the form is shown: the first time it does, the
// form is centred once more.
void CentreOnDesktop(QWidget* form);

// Calls changed each time the form's frame is found to differ from the one seen before, from the
// events the form gets (the window manager announces no new frame to the form itself).
void OnFrameChange(QWidget* form, std::function<void()> changed);

} // namespace platform
