#include "FormFrame.h"

#include <QGuiApplication>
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

void CentreOnDesktop(QWidget* form) {
  const QScreen* desktop = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (desktop) {
    form->move(desktop->availableGeometry().center() - form->rect().center());
  }
}

} // namespace platform
