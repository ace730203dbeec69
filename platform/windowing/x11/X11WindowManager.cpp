#include "X11WindowManager.h"

#include "X11Display.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

// Sees the window manager's announcements before Qt does, and passes each on once Qt has handled
// it: Qt's window marks its frame as stale when it handles the announcement, and reads the new one
// only when next asked.
class TAnnouncementWatch final : public QObject, public QAbstractNativeEventFilter {
public:
  TAnnouncementWatch(QWidget* form, std::function<void()> announced)
      : QObject(form), Form(form), Atom(X11Atom("_NET_FRAME_EXTENTS")), Announced(std::move(announced)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") {
      return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7FU) != XCB_PROPERTY_NOTIFY) {
      return false;
    }
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->atom == Atom && Atom != XCB_ATOM_NONE && change->window == Form->internalWinId()) {
      QMetaObject::invokeMethod(
          this, [this] { Announced(); }, Qt::QueuedConnection);
    }
    return false;
  }

private:
  const QWidget* Form;
  xcb_atom_t Atom;
  std::function<void()> Announced;
};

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

void WatchFrameExtents(QWidget* form, std::function<void()> announced) {
  new TAnnouncementWatch(form, std::move(announced));
}

void WriteNormalTypeWhenShown(QWidget* dialog) { new TNormalType(dialog); }

} // namespace platform::x11
