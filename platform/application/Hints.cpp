/*
 * Keeps a hint as a dynamic property on the widget itself, and finds the one that applies by
 * climbing through the parents.
 */
#include "Hints.h"

#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
const char* const HintProperty = "hint";
} // namespace

void SetHint(QWidget* widget, const QString& hint) { widget->setProperty(HintProperty, hint); }

QString OwnHint(const QWidget* widget) { return widget->property(HintProperty).toString(); }

QString HintOf(const QWidget* widget) {
  // The climb ends at the window, so a dialog without a hint does not take one from the window
  // that owns it.
  for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    const QString hint = OwnHint(widget);
    if (!hint.isEmpty()) {
      return hint;
    }
  }
  return {};
}

} // namespace platform
