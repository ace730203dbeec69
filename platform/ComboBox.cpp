#include "ComboBox.h"

#include "Accessible.h"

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
  setStyle(ScrollingListStyle());
  setMaxVisibleItems(DroppedLines);
  // The wheel neither gives the focus nor picks without it.
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QComboBox::activated, this, &ComboBox::Click);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
  if (hasFocus()) {
    QComboBox::wheelEvent(event);
  } else {
    event->ignore();
  }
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
