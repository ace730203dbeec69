#include "FormFrame.h"

#include <QGuiApplication>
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

void CentreOnDesktop(QWidget* form) {
  const QScreen* desktop = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (desktop) {
    form->move(desktop->availableGeometry().center() - form->rect().center());
  }
}

} // namespace platform
