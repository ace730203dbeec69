#include "FormFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace platform {

bool HasFrame(const QWidget* form) { return !form->windowFlags().testFlag(Qt::FramelessWindowHint); }

void SetFrame(QWidget* form, bool framed) {
  if (HasFrame(form) == framed) {
    return;
  }
  const bool visible = form->isVisible();
  form->setWindowFlag(Qt::FramelessWindowHint, !framed);
  form->clearMask();
  if (visible) {
    form->show();
  }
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
