#include "ComboBox.h"

#include <QAbstractItemView>
#include <QEvent>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  connect(this, &QComboBox::activated, this, &ComboBox::Click);
}

void ComboBox::AddItem(const QString& text) {
  int at = count();
  if (IsSorted) {
    // After the last item that does not sort after the new one, found by halving.
    int first = 0;
    while (first < at) {
      const int middle = first + (at - first) / 2;
      if (QString::compare(itemText(middle), text, Qt::CaseInsensitive) <= 0) {
        first = middle + 1;
      } else {
        at = middle;
      }
    }
  }
  // Adding to an empty list must not select the new item: the list shows no text until picked.
  const int current = currentIndex();
  insertItem(at, text);
  if (current < 0) {
    setCurrentIndex(-1);
  }
}

void ComboBox::changeEvent(QEvent* event) {
  // Qt answers a font change by building the drop-down list there and then, only to hand it the new
  // font, and that costs more than the rest of the box: a quarter of the main window's start-up went
  // into the lists of its two boxes when the form's fonts were set. A list built later takes the
  // box's font by itself, and before the first showing the box measures itself afresh anyway, so
  // until then a font change has nothing to hand on.
  if (event->type() == QEvent::FontChange && !ShownOnce && findChild<QAbstractItemView*>() == nullptr &&
      sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
    QWidget::changeEvent(event);
    return;
  }
  QComboBox::changeEvent(event);
}

void ComboBox::showEvent(QShowEvent* event) {
  ShownOnce = true;
  QComboBox::showEvent(event);
}

void ComboBox::Clear() {
  clear();
  setCurrentIndex(-1);
}

} // namespace platform
