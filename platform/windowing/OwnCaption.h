#pragma once
// A caption bar that a dialog of fixed size draws itself where Qt would draw the window's caption bar:
// on a Wayland desktop whose compositor draws none (GNOME's), Qt 6.4's own caption bar offers
// minimise and maximise on every window, whatever its flags. The dialog then goes frameless and
// shows a bar of its own above its contents: its title, and a close button. A press on the bar moves
// the dialog, as a press on a caption bar does. Elsewhere the window manager draws the caption bar from
// the dialog's flags, and nothing changes.

class QWidget;

namespace platform {

// Whether Qt draws the caption bars of the application's windows itself: on Wayland, where a window
// already shown has a frame. A compositor that draws caption bars gives Qt's windows none.
bool QtDrawsCaptions();

// Gives the dialog a caption bar of its own (see above), the dialog growing by the bar's height.
void GiveOwnCaption(QWidget* dialog);

// A caption bar of the dialog's own where Qt would draw one, and none elsewhere.
void CaptionFixedDialog(QWidget* dialog);

} // namespace platform
