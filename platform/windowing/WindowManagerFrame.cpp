#include "WindowManagerFrame.h"

#include "platform/windowing/x11/X11Display.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace platform {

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

} // namespace

std::optional<QMargins> GivenFrame(const QWidget* form) {
  const QWindow* window = form->windowHandle();
  if (!window || !window->handle()) {
    return std::nullopt;
  }
  const QMargins frame = window->frameMargins();
  if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) {
    return std::nullopt;
  }
  return frame;
}

QRect OuterRect(const QWidget* form) { return form->geometry().marginsAdded(GivenFrame(form).value_or(QMargins())); }

void OnFrameAnnounced(QWidget* form, std::function<void()> announced) {
  if (OnX11()) {
    new TAnnouncementWatch(form, std::move(announced));
  }
}

} // namespace platform
