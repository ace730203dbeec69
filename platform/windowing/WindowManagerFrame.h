#pragma once
// The frame the window manager has given a form, read afresh from its window, and word of each new
// one. A widget's own frameGeometry() is a copy Qt takes when the window system moves or resizes the
// window; KWin on X11 reparents a window into a frame of 1 x 1 pixel, sizes that frame and announces
// it in _NET_FRAME_EXTENTS a moment later without moving the window, so the copy can stay 1 x 1 until
// the learner moves the window. Qt's window reads the announcement when asked; a frame smaller than
// the window it holds is one the window manager has not finished, and counts as none given yet.

#include <QMargins>
#include <QRect>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The border and caption bar around the form's window as the window system gives them now: none
// while the form has no native window or its frame is still smaller than the window.
std::optional<QMargins> GivenFrame(const QWidget* form);

// The form's outer rectangle on the screen: its window with the given frame around it, or the
// window alone while no frame is given.
QRect OuterRect(const QWidget* form);

// Calls announced each time the window manager announces a new frame for the form's window (X11's
// _NET_FRAME_EXTENTS), once Qt has taken the announcement in. Other window systems announce nothing,
// and the call is never made there. Ends with the form.
void OnFrameAnnounced(QWidget* form, std::function<void()> announced);

} // namespace platform
