#pragma once
// Hints: a widget's short help, shown in the hint line while the mouse is over it (Application.h) and
// given to a screen reader as its description (Accessible.h). They are our own widget property, not
// tool tips; an empty hint defers to the parent's.

#include <QString>

class QWidget;

namespace platform {

void SetHint(QWidget* widget, const QString& hint);
// The widget's own hint, empty when it has none.
QString OwnHint(const QWidget* widget);
// The hint of the widget, or of its nearest parent within its window that has one, or empty.
QString HintOf(const QWidget* widget);

} // namespace platform
