#include "Link.h"

#include "Clicks.h"
#include "platform/accessibility/Accessible.h"

#include <QKeyEvent>
#include <QPainter>

namespace platform {

Link::Link(QWidget* parent) : QLabel(parent) {
  UseAccessibleInterfaces();
  setFocusPolicy(Qt::TabFocus);
  OnClick(this, [this] { emit Click(); });
}

void Link::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  if (!opens || (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier) {
    QLabel::keyPressEvent(event);
    return;
  }
  // A held key opens the link once.
  if (!event->isAutoRepeat()) {
    emit Click();
  }
  event->accept();
}

void Link::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (hasFocus()) {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

} // namespace platform
