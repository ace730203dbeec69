#include "FormFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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
QMargins FrameOf(const QWidget* form) {
  const QRect outer = form->frameGeometry();
  const QRect inner = form->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// Looks at the frame whenever the form is shown, moved, resized, activated or painted.
class TFrameWatch final : public QObject {
public:
  TFrameWatch(QWidget* form, std::function<void()> changed, bool once)
      : QObject(form), Seen(FrameOf(form)), Changed(std::move(changed)), Once(once) {
    form->installEventFilter(this);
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
  void Look(QWidget* form) {
    const QMargins frame = FrameOf(form);
    if (frame == Seen) {
      return;
    }
    Seen = frame;
    Changed();
    if (Once) {
      form->removeEventFilter(this);
      deleteLater();
    }
  }

  QMargins Seen;
  std::function<void()> Changed;
  bool Once;
};

void Centre(QWidget* form) {
  const QScreen* desktop = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (desktop) {
    form->move(desktop->availableGeometry().center() - QRect(QPoint(), form->frameGeometry().size()).center());
  }
}
} // namespace

void CentreOnDesktop(QWidget* form) {
  Centre(form);
  new TFrameWatch(
      form, [form] { Centre(form); }, true);
}

void OnFrameChange(QWidget* form, std::function<void()> changed) { new TFrameWatch(form, std::move(changed), false); }

} // namespace platform
