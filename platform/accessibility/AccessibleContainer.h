#pragma once
// A container as a screen reader reads it: Qt's reading of a widget, with a role of ours and without
// the children a reader is spared: those the windows left out (Accessible.h), the size grip, which
// only the mouse uses, and Qt's own helpers. A group box is named by its caption. The controls of
// this layer that hold others are read through it.

#include <QAccessibleWidget>
#include <QList>

class QWidget;

namespace platform {

class TAccessibleContainer : public QAccessibleWidget {
public:
  TAccessibleContainer(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text t) const override;

protected:
  // The child widgets a reader sees.
  virtual QList<QWidget*> Children() const;
};

} // namespace platform
