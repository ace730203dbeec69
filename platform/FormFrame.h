#pragma once
// A form's frame and place: the window manager's border and caption bar, on or off (changing it
// recreates the native window, which comes back without a shape region; a visible form is shown
// again), and the middle of the desktop.

class QWidget;

namespace platform {

bool HasFrame(const QWidget* form);
void SetFrame(QWidget* form, bool framed);

// Puts the form in the middle of its screen's available area.
void CentreOnDesktop(QWidget* form);

} // namespace platform
