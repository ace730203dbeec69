#include "ComboBox.h"

#include "platform/accessibility/Accessible.h"

#include <QAccessibleWidget>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWheelEvent>

#include <algorithm>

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
// A drop-down list named by what labels it, with its item as its value. Qt's own reports the item as
// the name on Linux, so a reader would announce the answer picked rather than the question.
class TComboBoxReading final : public QAccessibleWidget {
public:
  explicit TComboBoxReading(ComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == List()->view() ? 0 : -1;
  }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Value) {
      return QAccessibleWidget::text(t);
    }
    // The item as a reader is to say it.
    return List()->SpokenText(List()->currentIndex());
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = List()->view()->isVisible();
    return state;
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) {
      List()->showPopup();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == showMenuAction() || action == pressAction()) {
      return {QStringLiteral("Alt+Down")};
    }
    return QAccessibleWidget::keyBindingsForAction(action);
  }

private:
  ComboBox* List() const { return static_cast<ComboBox*>(widget()); }
};

} // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  AddAccessibleInterface(staticMetaObject.className(), [](QWidget* widget) -> QAccessibleInterface* {
    return new TComboBoxReading(static_cast<ComboBox*>(widget));
  });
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
  // Watched from the first showing on, after Qt's own list handler, so that this filter comes first.
  if (!WatchingList) {
    WatchingList = true;
    view()->installEventFilter(this);
  }
  QComboBox::showPopup();
}

namespace {
bool IsPlainEnter(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
         (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
}
} // namespace

bool ComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view() || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)) {
    return QComboBox::eventFilter(watched, event);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (!IsPlainEnter(key)) {
    return QComboBox::eventFilter(watched, event);
  }
  // Qt's list picks on the shortcut check that comes before the key itself, and so before a screen
  // reader has seen the key and kept it for itself. Here the check only claims Enter for the list, and
  // the key itself, once it has come through, picks.
  event->accept();
  if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
    const QModelIndex item = view()->currentIndex();
    if (item.isValid() && item.flags().testFlag(Qt::ItemIsEnabled)) {
      hidePopup();
      setCurrentIndex(item.row());
      emit Click();
    }
  }
  return true;
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
  if (!QAccessible::isActive() || !plain) {
    QComboBox::keyPressEvent(event);
    return;
  }
  const int last = count() - 1;
  const int shown = currentIndex();
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (shown >= 0 && !event->isAutoRepeat()) {
      emit Click();
    }
    break;
  case Qt::Key_Up:
    ShowItem(std::max(shown - 1, 0));
    break;
  case Qt::Key_Down:
    ShowItem(std::min(shown + 1, last));
    break;
  case Qt::Key_PageUp:
    ShowItem(std::max(shown - DroppedLines, 0));
    break;
  case Qt::Key_PageDown:
    ShowItem(std::min(std::max(shown, 0) + DroppedLines, last));
    break;
  case Qt::Key_Home:
    ShowItem(0);
    break;
  case Qt::Key_End:
    ShowItem(last);
    break;
  default:
    if (event->text().size() == 1 && event->text().front().isLetterOrNumber()) {
      ShowItem(NextStartingWith(event->text()));
      break;
    }
    QComboBox::keyPressEvent(event);
    return;
  }
  event->accept();
}

void ComboBox::ShowItem(int index) {
  if (index < 0 || index >= count()) {
    return;
  }
  setCurrentIndex(index);
  Speak(this, SpokenText(index));
}

int ComboBox::NextStartingWith(const QString& letter) const {
  for (int step = 1; step <= count(); ++step) {
    const int index = (std::max(currentIndex(), -1) + step) % count();
    if (itemText(index).startsWith(letter, Qt::CaseInsensitive)) {
      return index;
    }
  }
  return -1;
}

void ComboBox::SetSpokenText(int index, const QString& spoken) { setItemData(index, spoken, Qt::AccessibleTextRole); }

QString ComboBox::SpokenText(int index) const {
  const QString spoken = itemData(index, Qt::AccessibleTextRole).toString();
  return spoken.isEmpty() ? itemText(index) : spoken;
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
