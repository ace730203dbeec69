/*
 * A checkable button that paints itself and turns Qt's toggled signal into Click, whether input or
 * code made the change. On the way, Toggled unchecks the checked siblings of the same group with
 * their signals blocked, so one change gives one Click. The press handlers emit their own signal
 * first and test isEnabled afterwards, which lets a connected handler stop the press. Caption and
 * font changes both refit the width.
 */
#include "DxfCheckBox.h"

#include "Looks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

namespace platform {

namespace {
constexpr int BoxSize = 13;
constexpr int CaptionGap = 4;
} // namespace

DxfCheckBox::DxfCheckBox(QWidget* parent) : QAbstractButton(parent) {
  // Without this the button would never emit toggled, and so never Click.
  setCheckable(true);
  connect(this, &QAbstractButton::toggled, this, &DxfCheckBox::Toggled);
}

void DxfCheckBox::SetCaption(const QString& caption) {
  setText(caption);
  FitToCaption();
}

QSize DxfCheckBox::sizeHint() const {
  const QFontMetrics metrics(font());
  // A caption 40 pixels wide gives 13 + 4 + 42 = 59, an empty one 17.
  const int width = BoxSize + CaptionGap + (text().isEmpty() ? 0 : metrics.horizontalAdvance(text()) + 2);
  return {width, std::max(BoxSize + 4, metrics.height() + 2)};
}

void DxfCheckBox::Toggled(bool checked) {
  if (checked && Group > 0 && parentWidget()) {
    // Unchecking the others raises no event of theirs.
    for (auto* sibling : parentWidget()->findChildren<DxfCheckBox*>(Qt::FindDirectChildrenOnly)) {
      if (sibling != this && sibling->Group == Group && sibling->isChecked()) {
        // Blocking keeps the sibling's own Toggled from running and emitting a second Click.
        const QSignalBlocker blocker(sibling);
        sibling->setChecked(false);
        sibling->update();
      }
    }
  }
  emit Click();
}

// Only the width follows the caption; the height stays as it was set.
void DxfCheckBox::FitToCaption() { resize(sizeHint().width(), height()); }

void DxfCheckBox::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->button());
  // A handler may have disabled the box; then the press goes no further.
  if (isEnabled()) {
    QAbstractButton::mousePressEvent(event);
  }
}

void DxfCheckBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  // The keypad's Enter carries KeypadModifier, so that one is masked out and the key still counts
  // as plain.
  const bool plain = (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
  // A held key reports its first press only.
  if (press && plain && !event->isAutoRepeat()) {
    emit KeyDown();
    if (!isEnabled()) {
      // Accepted, so the key does not travel on to the parent.
      event->accept();
      return;
    }
  }
  QAbstractButton::keyPressEvent(event);
}

void DxfCheckBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    FitToCaption();
  }
  QAbstractButton::changeEvent(event);
}

void DxfCheckBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Always the active colours: a disabled parent leaves the look unchanged.
  const QPalette colours = palette();
  const QColor face = colours.color(QPalette::Active, QPalette::Base);
  const QColor shadow = colours.color(QPalette::Active, QPalette::Dark);
  // The lower and right edges must show beside the box's face and the background around it.
  const QColor light = EdgeColour(colours, {face, colours.color(QPalette::Active, QPalette::Window)});
  const QColor ink = colours.color(QPalette::Active, QPalette::WindowText);

  // Centres the box: a height of 17 puts its top at 2.
  const int top = (height() - BoxSize) / 2;
  const QRect box(0, top, BoxSize, BoxSize);
  painter.fillRect(box, isDown() ? colours.color(QPalette::Active, QPalette::Button) : face);
  painter.setPen(shadow);
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(light);
  // Drawn after the dark edges, so the two shared corners come out light.
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());
  if (isChecked()) {
    // Smoothing is on for the slanted tick only; the straight edges stay one crisp pixel wide.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(colours.color(QPalette::Active, QPalette::Text), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tick[] = {
        {box.left() + 3.0, top + 6.5}, {box.left() + 5.5, top + 9.0}, {box.left() + 10.0, top + 3.5}};
    painter.drawPolyline(tick, 3);
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  painter.setPen(ink);
  const QRect caption(BoxSize + CaptionGap, 0, width() - BoxSize - CaptionGap, height());
  painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
  if (hasFocus()) {
    QPen dotted(ink, 1, Qt::DotLine);
    painter.setPen(dotted);
    // drawRect reaches one pixel past the rectangle's width: in a box 59 wide it starts at 16 and
    // its right line falls on 58, the last column.
    painter.drawRect(caption.adjusted(-1, 1, -1, -2));
  }
}

} // namespace platform
