#include "RadioGroup.h"

#include "GroupFrame.h"
#include "platform/accessibility/Accessible.h"
#include "platform/accessibility/AccessibleContainer.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace platform {

RadioGroup::RadioGroup(QWidget* parent) : QWidget(parent), Buttons(new QButtonGroup(this)) {
  // A grouping named by its caption, as a group box is.
  AddAccessibleInterface(staticMetaObject.className(), [](QWidget* widget) -> QAccessibleInterface* {
    return new TAccessibleContainer(widget, QAccessible::Grouping);
  });
  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  FitMargins();
  connect(Buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked && id != Index) {
      Index = id;
      SetTabStop();
      emit Click();
    }
  });
}

void RadioGroup::SetTitle(const QString& title) {
  Caption = title;
  setAccessibleName(title);
  update();
}

void RadioGroup::SetItems(const QStringList& items) {
  ItemTexts = items;
  Rebuild();
}

void RadioGroup::SetColumns(int columns) {
  ColumnCount = std::max(1, columns);
  Arrange();
}

void RadioGroup::SetItemIndex(int index) {
  index = std::clamp(index, -1, static_cast<int>(ItemTexts.size()) - 1);
  if (index == Index) {
    return;
  }
  Index = index;
  ShowIndex();
  emit Click();
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return false;
  }
  const int key = static_cast<QKeyEvent*>(event)->key();
  const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : key == Qt::Key_Right || key == Qt::Key_Down ? 1 : 0;
  const int count = static_cast<int>(ItemTexts.size());
  if (step == 0 || count == 0) {
    return false;
  }
  // Round the group, as the arrows go in a group of radio buttons.
  const int from = Buttons->id(static_cast<QAbstractButton*>(watched));
  QAbstractButton* next = Buttons->button((from + step + count) % count);
  next->setFocus(Qt::TabFocusReason);
  next->click();
  return true;
}

void RadioGroup::paintEvent(QPaintEvent*) { PaintGroupFrame(*this, Caption, std::nullopt); }

void RadioGroup::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    FitMargins();
  }
  QWidget::changeEvent(event);
}

void RadioGroup::FitMargins() {
  // The items sit below the caption, inside the frame; the form's groups have no height to spare.
  layout()->setContentsMargins(8, fontMetrics().height() - 1, 4, 3);
}

QRadioButton* RadioGroup::Button(int index) const { return qobject_cast<QRadioButton*>(Buttons->button(index)); }

void RadioGroup::Rebuild() {
  for (QAbstractButton* button : Buttons->buttons()) {
    Buttons->removeButton(button);
    delete button;
  }
  for (int i = 0; i < ItemTexts.size(); ++i) {
    auto* button = new QRadioButton(ItemTexts[i], this);
    button->installEventFilter(this);
    Buttons->addButton(button, i);
  }
  Arrange();
  Index = std::min(Index, static_cast<int>(ItemTexts.size()) - 1);
  ShowIndex();
}

void RadioGroup::Arrange() {
  // The same buttons in new places: a change of columns builds nothing again.
  auto* grid = static_cast<QGridLayout*>(layout());
  for (QAbstractButton* button : Buttons->buttons()) {
    grid->removeWidget(button);
  }
  for (int column = 0; column < grid->columnCount(); ++column) {
    grid->setColumnStretch(column, 0);
  }
  for (QAbstractButton* button : Buttons->buttons()) {
    const int i = Buttons->id(button);
    grid->addWidget(button, i / ColumnCount, i % ColumnCount);
  }
  for (int column = 0; column < ColumnCount; ++column) {
    grid->setColumnStretch(column, 1);
  }
}

void RadioGroup::ShowIndex() {
  // An exclusive group cannot uncheck its last checked button, so exclusivity is lifted for that.
  const QSignalBlocker blocker(Buttons);
  Buttons->setExclusive(false);
  for (QAbstractButton* button : Buttons->buttons()) {
    button->setChecked(Buttons->id(button) == Index);
  }
  Buttons->setExclusive(true);
  SetTabStop();
}

void RadioGroup::SetTabStop() {
  // Tab enters the group at its selected item, or at the first when none is selected.
  for (QAbstractButton* button : Buttons->buttons()) {
    const int id = Buttons->id(button);
    button->setFocusPolicy(id == std::max(Index, 0) ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

} // namespace platform
