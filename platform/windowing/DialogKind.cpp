#include "DialogKind.h"

#include "OwnCaption.h"
#include "platform/windowing/x11/X11Display.h"

#include <QEvent>
#include <QSize>
#include <QWidget>

#include <xcb/xcb.h>

namespace platform {

namespace {

// Writes the window type each time the dialog is shown: its native window has been made by then,
// with the type Qt writes from the window flags, and is not yet mapped, when the window manager
// reads it.
class TNormalType final : public QObject {
public:
  explicit TNormalType(QWidget* dialog) : QObject(dialog) { dialog->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      Write(static_cast<QWidget*>(watched));
    }
    return false;
  }

private:
  static void Write(const QWidget* dialog) {
    const auto window = static_cast<xcb_window_t>(dialog->internalWinId());
    xcb_connection_t* const connection = X11Connection();
    if (window == 0 || !connection) {
      return;
    }
    const xcb_atom_t normal = X11Atom("_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, X11Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &normal);
    // A window manager keeps a dialog off the taskbar and the pager of its own accord, a normal window
    // only when asked. Qt adds its own states (modal) to these as it maps the window.
    const xcb_atom_t skipped[] = {X11Atom("_NET_WM_STATE_SKIP_TASKBAR"), X11Atom("_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, X11Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2,
                        skipped);
    xcb_flush(connection);
  }
};

} // namespace

void MakeFixedSize(QWidget* dialog, const QSize& size) {
  dialog->setFixedSize(size);
  Qt::WindowFlags flags = dialog->windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint |
                                                    Qt::WindowFullscreenButtonHint);
  // Qt takes caption hints on a frameless window for a wish for a frame, and drops the frameless
  // hint; without them a dialog's frame, if it comes back, has Qt's own choice: the same buttons.
  const bool framed = !flags.testFlag(Qt::FramelessWindowHint);
  if (framed) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  dialog->setWindowFlags(flags);
  if (framed) {
    CaptionFixedDialog(dialog);
  }
}

void KeepUnattached(QWidget* dialog) {
  if (OnX11()) {
    new TNormalType(dialog);
  }
}

} // namespace platform
