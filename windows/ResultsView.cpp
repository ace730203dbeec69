#include "ResultsView.h"

#include "ResultsMenu.h"

#include "files/ProgramFiles.h"
#include "platform/controls/ListView.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcutEvent>

#include <utility>

TResultsView::TResultsView(platform::ListView* list, QAbstractButton* button, const files::TProgramFiles& files,
                           QWidget* window)
    : QObject(window), LV(list), btnResults(button), Files(files), Model(new TResultsModel(this)) {
  LV->setModel(Model);
  for (int column = 0; column < TResultsModel::ColumnCount; ++column) {
    LV->setColumnWidth(column, TResultsModel::ColumnWidths[column]);
  }
  // The name takes what the list's width leaves: the columns fill it, however wide, and a scroll bar
  // for many rows narrows the name rather than push "%" under it.
  LV->horizontalHeader()->setMinimumSectionSize(40);
  LV->horizontalHeader()->setSectionResizeMode(TResultsModel::colName, QHeaderView::Stretch);
  // The menu follows the view's current row, so it comes once the view has its rows.
  new TResultsMenu(window, LV, Model, Files);
  btnResults->installEventFilter(this);
  LV->installEventFilter(this);
}

bool TResultsView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == btnResults && event->type() == QEvent::Shortcut) {
    // Qt's button shows a pressed key for 100 ms before it clicks; the view opens at once instead, as
    // it does for the mouse. A key that names several buttons is left to Qt, which moves the focus.
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (shortcut->isAmbiguous() || !btnResults->isEnabled()) {
      return QObject::eventFilter(watched, event);
    }
    // Held down, the key opens or closes the view once, not at every repeat.
    btnResults->setShortcutAutoRepeat(shortcut->shortcutId(), false);
    ByKey = true;
    btnResults->click();
    return true;
  }
  // Escape in the list closes the view as its key does, back to the question.
  if (watched == LV && event->type() == QEvent::KeyPress && btnResults->isChecked()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      ByKey = true;
      btnResults->click();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TResultsView::ButtonToggled(const quiz::TQuizState& quiz) {
  const bool byKey = std::exchange(ByKey, false);
  if (btnResults->isChecked()) {
    ShowResults(quiz);
  }
  LV->setVisible(btnResults->isChecked());
  emit Toggled(LV->isVisible(), byKey);
}

void TResultsView::Close() {
  btnResults->setChecked(false);
  LV->hide();
}

void TResultsView::ShowResults(const quiz::TQuizState& quiz) {
  const platform::BusyCursor hourglass;
  TResultsModel::TRefill refill(*Model);
  refill.AddFrom(Files);
  if (quiz.AttemptedCount > 0) {
    refill.AddRunInProgress(quiz.CorrectCount, quiz.AttemptedCount, QDateTime::currentDateTime());
  }
}
