#include "FormBorder.h"

#include "WindowManagerFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace platform {

bool HasFrame(const QWidget* form) { return !form->windowFlags().testFlag(Qt::FramelessWindowHint); }

void SetFrame(QWidget* form, bool framed) {
  if (HasFrame(form) == framed) {
    return;
  }
  const bool visible = form->isVisible();
  form->setWindowFlag(Qt::FramelessWindowHint, !framed);
  // Qt keeps the native window through the change but counts the widget as not created until it is
  // shown again, so clearing the widget's mask alone would never reach that window: on X11 it would
  // keep its old shape. The window is told itself.
  form->clearMask();
  if (QWindow* window = form->windowHandle()) {
    window->setMask(QRegion());
  }
  if (visible) {
    form->show();
  }
}

bool MaskCutsWindow() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void SetSeeThrough(QWidget* form, bool seeThrough) {
  if (form->testAttribute(Qt::WA_TranslucentBackground) == seeThrough) {
    return;
  }
  form->setAttribute(Qt::WA_TranslucentBackground, seeThrough);
  // Turning translucency on also turned off the form's own background; turning it off gives that back.
  if (!seeThrough) {
    form->setAttribute(Qt::WA_NoSystemBackground, false);
  }
  form->update();
}

namespace {
constexpr Qt::WindowStates OwnPlacement = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

// Looks at the frame whenever the form is shown, moved, resized, activated or painted, and whenever
// the window manager announces a new one. Only a frame the window system has given counts.
class TFrameWatch final : public QObject {
public:
  TFrameWatch(QWidget* form, std::function<void()> changed)
      : QObject(form), Seen(GivenFrame(form).value_or(QMargins())), Changed(std::move(changed)) {
    form->installEventFilter(this);
    OnFrameAnnounced(form, [this, form] { Look(form); });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::Paint:
      Look(static_cast<QWidget*>(watched));
      break;
    default:
      break;
    }
    return false;
  }

private:
  void Look(const QWidget* form) {
    const std::optional<QMargins> frame = GivenFrame(form);
    if (!frame || *frame == Seen) {
      return;
    }
    Seen = *frame;
    Changed();
  }

  QMargins Seen;
  std::function<void()> Changed;
};

// Puts the form's outer rectangle in the middle of its screen's available area and returns where
// its window went. The window's own place is set, from the frame as given: Qt would place a
// top-level by its copy of the frame, which may be one the window manager never gave.
QPoint Centre(QWidget* form) {
  const QScreen* desktop = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!desktop) {
    return form->geometry().topLeft();
  }
  const QMargins frame = GivenFrame(form).value_or(QMargins());
  const QSize outer = form->size().grownBy(frame);
  const QPoint corner = desktop->availableGeometry().center() - QRect(QPoint(), outer).center();
  const QPoint inner = corner + QPoint(frame.left(), frame.top());
  form->setGeometry(QRect(inner, form->size()));
  return inner;
}
} // namespace

void CentreOnDesktop(QWidget* form) {
  auto placed = std::make_shared<QPoint>(Centre(form));
  // A form the learner or the window manager has moved since, or that fills the screen, stays
  // where it is.
  new TFrameWatch(form, [form, placed] {
    if (form->geometry().topLeft() == *placed && !(form->windowState() & OwnPlacement)) {
      *placed = Centre(form);
    }
  });
}

void OnFrameChange(QWidget* form, std::function<void()> changed) { new TFrameWatch(form, std::move(changed)); }

} // namespace platform
