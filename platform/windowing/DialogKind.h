#pragma once
// What a dialog tells the window manager about itself beyond its contents: that it keeps one size,
// and, for a dialog that places itself, that it stands on its own rather than hanging from its owner.

class QSize;
class QString;
class QWidget;

namespace platform {

// Fixes the dialog at the size given, and asks for a caption bar with the system menu and the close
// button alone: neither minimise nor maximise (nor help). Qt tells an X11 window manager through
// the Motif hints; where Qt draws the caption bar itself, which would offer both, the dialog draws
// one of its own instead (OwnCaption.h). A frame the dialog has taken off stays off.
void MakeFixedSize(QWidget* dialog, const QSize& size);

// Has the window manager treat the dialog as a window of its own (the normal window type), still
// standing for its owner (transient for it), modal to it, and off the taskbar as a dialog is. GNOME's window manager on
// X11 attaches a modal dialog to its owner: it hangs the dialog from the owner's caption bar and moves the two
// together, which suits no shaped dialog that places itself and is dragged by its picture. Only X11
// has window types; elsewhere nothing changes.
void KeepUnattached(QWidget* dialog);

// The least width of a dialog's own area whose caption bar shows its whole title: the title in a bold
// font of the application's size, with room for the window's icon and its caption buttons.
int TitleWidth(const QString& title);

} // namespace platform
