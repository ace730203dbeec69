/*
 * Mouse, keyboard and screen reader all end in the same Click signal, which carries no address, so
 * whoever connects to it decides what opens. The constructor wires the mouse and registers the
 * reading for assistive tools; key presses and the dotted focus frame are handled in overrides.
 */
#include "Link.h"

#include "Clicks.h"
#include "platform/accessibility/Accessible.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace platform {

namespace {

// A link, named by the address it shows, that a reader can open.
class TLinkReading final : public QAccessibleWidget {
public:
  explicit TLinkReading(Link* link) : QAccessibleWidget(link, QAccessible::Link) {}

  // An accessible name set on the link wins over its text; Value gives the text either way.
  QString text(QAccessible::Text t) const override {
    // Qt would name a link inside a group box by the box's caption.
    if (t == QAccessible::Name && Target()->accessibleName().isEmpty()) {
      return Target()->text();
    }
    return t == QAccessible::Value ? Target()->text() : QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      Target()->Press();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

private:
  Link* Target() const { return static_cast<Link*>(widget()); }
};

} // namespace

Link::Link(QWidget* parent) : QLabel(parent) {
  AddAccessibleInterface(staticMetaObject.className(), [](QWidget* widget) -> QAccessibleInterface* {
    return new TLinkReading(static_cast<Link*>(widget));
  });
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
  // Reached by repeats too, so a held Enter does not travel on to the parent widget.
  event->accept();
}

void Link::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (hasFocus()) {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // A one-pixel pen draws one pixel beyond the rectangle's size: at width 100 it would touch
    // column 100, outside the label, so 99 keeps the right edge visible, and likewise the bottom.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

} // namespace platform
