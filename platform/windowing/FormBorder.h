#pragma once
// A form's frame, its see-through background and its place: the window manager's border and caption
// bar, on or off (the native window survives the change, but any shape region it had is dropped; a
// visible form is shown again), a background that shows the windows beneath, and the middle of the
// desktop.

#include <functional>

class QWidget;

namespace platform {

bool HasFrame(const QWidget* form);
void SetFrame(QWidget* form, bool framed);

// Whether the window system shows a top-level window only inside its mask, as X11 does with its shape
// extension. Elsewhere (Wayland, the offscreen platform) the mask only bounds where the window takes
// the mouse, and what lies outside it must be left unpainted on a see-through form.
bool MaskCutsWindow();
// A see-through form paints no background: what its controls leave unpainted is fully transparent.
void SetSeeThrough(QWidget* form, bool seeThrough);

// Puts the form's frame, border and caption bar included, in the middle of its screen's available
// area. The window manager gives the frame after the form is shown, and may change it: each time it
// gives another, the form is centred once more by it, unless it has been moved from where it was
// put or fills the screen.
void CentreOnDesktop(QWidget* form);

// Calls changed each time the frame the window system has given the form differs from the one seen
// before (see FrameExtents.h): on the window manager's announcement, or found at an event the form
// gets.
void OnFrameChange(QWidget* form, std::function<void()> changed);

} // namespace platform
