/*
 * Answers a reader's questions about a container's children from one filtered list. Children()
 * builds that list afresh from the widget's child objects at each call, and childCount(), child()
 * and indexOfChild() all use it, so an index from one fits the others as long as the children do
 * not change in between.
 */
#include "AccessibleContainer.h"

#include "Accessible.h"

#include <QFocusFrame>
#include <QGroupBox>
#include <QMenu>
#include <QSizeGrip>

namespace platform {

int TAccessibleContainer::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* TAccessibleContainer::child(int index) const {
  const QList<QWidget*> children = Children();
  return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
}

int TAccessibleContainer::indexOfChild(const QAccessibleInterface* child) const {
  // An object that is no widget casts to null, which the list never holds, so it gives -1 as a
  // null child does.
  return child ? static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
}

QString TAccessibleContainer::text(QAccessible::Text t) const {
  QString text = QAccessibleWidget::text(t);
  if (t == QAccessible::Name && text.isEmpty()) {
    if (const auto* group = qobject_cast<const QGroupBox*>(widget())) {
      // Reached when the base reading has no name, so a name set on the box wins over its caption;
      // "&Size" reads as "Size".
      text = group->title().remove(QLatin1Char('&')).trimmed();
    }
  }
  return text;
}

QList<QWidget*> TAccessibleContainer::Children() const {
  QList<QWidget*> children;
  for (QObject* object : widget()->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    // A dialog may be a child object of this widget and yet is a window of its own, so it is not
    // listed here.
    if (!child || child->isWindow() || qobject_cast<QFocusFrame*>(child) || qobject_cast<QMenu*>(child) ||
        qobject_cast<QSizeGrip*>(child) || IsLeftOut(child)) {
      continue;
    }
    const QString name = child->objectName();
    if (name != QLatin1String("qt_rubberband") && name != QLatin1String("qt_qmainwindow_extended_splitter") &&
        name != QLatin1String("qt_spinbox_lineedit")) {
      children.append(child);
    }
  }
  return children;
}

} // namespace platform
