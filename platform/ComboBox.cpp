#include "ComboBox.h"

#include "Accessible.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWheelEvent>

namespace platform {

namespace {
// Styles such as Fusion open a list that shows every item at once; this one keeps the scrolling list
// of DroppedLines lines and otherwise draws as the application's style does.
class TScrollingListStyle final : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// One for every list, living as long as the application, on a fresh copy of the application's style
// (a proxy owns the style it is built on).
QStyle* ScrollingListStyle() {
  static QPointer<QStyle> style;
  const QString name = QApplication::style()->name();
  if (!style || style->property("baseName").toString() != name) {
    QStyle* base = QStyleFactory::create(name);
    style = new TScrollingListStyle(base);
    style->setProperty("baseName", name);
    style->setParent(QCoreApplication::instance());
  }
  return style;
}
} // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  UseAccessibleInterfaces();
  setEditable(false);
  setMaxVisibleItems(DroppedLines);
  // The wheel neither gives the focus nor picks without it.
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QComboBox::activated, this, &ComboBox::Click);
}

void ComboBox::showPopup() {
  // The scrolling list's style is taken on the way to the first list: a change of style makes Qt
  // build the list there and then, which a box never opened need not pay for.
  if (style() != ScrollingListStyle()) {
    setStyle(ScrollingListStyle());
  }
  QComboBox::showPopup();
}

void ComboBox::wheelEvent(QWheelEvent* event) {
  if (hasFocus()) {
    QComboBox::wheelEvent(event);
  } else {
    event->ignore();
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

void ComboBox::Clear() {
  clear();
  setCurrentIndex(-1);
}

} // namespace platform
