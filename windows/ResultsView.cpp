#include "ResultsView.h"

#include "ResultsMenu.h"

#include <QDateTime>
#include <QShortcutEvent>

#include <utility>

TResultsView::TResultsView(Ui::TfrmMain& form, QWidget* window, std::function<std::string(const char* name)> filePath)
    : QObject(window), Form(form), Model(new TResultsModel(this)), FilePath(std::move(filePath)) {
  Form.LV->setModel(Model);
  for (int column = 0; column < TResultsModel::ColumnCount; ++column) {
    Form.LV->setColumnWidth(column, TResultsModel::ColumnWidths[column]);
  }
  // The menu follows the view's current row, so it comes once the view has its rows.
  RowMenu = new TResultsMenu(window, Form.LV, Model, FilePath);
  Form.btnResults->installEventFilter(this);
}

bool TResultsView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Form.btnResults && event->type() == QEvent::Shortcut) {
    // Qt's button shows a pressed key for 100 ms before it clicks; the view opens at once instead, as
    // it does for the mouse. A key that names several buttons is left to Qt, which moves the focus.
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (shortcut->isAmbiguous() || !Form.btnResults->isEnabled()) {
      return QObject::eventFilter(watched, event);
    }
    // Held down, the key opens or closes the view once, not at every repeat.
    Form.btnResults->setShortcutAutoRepeat(shortcut->shortcutId(), false);
    ByKey = true;
    Form.btnResults->click();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void TResultsView::ButtonToggled(const quiz::TQuizState& quiz) {
  const bool byKey = std::exchange(ByKey, false);
  if (Form.btnResults->isChecked()) {
    ShowResults(quiz);
  }
  Form.LV->setVisible(Form.btnResults->isChecked());
  Form.pnlMain->setVisible(Form.LV->isHidden());
  // Opened by its key, the list takes the focus, where a reader reads it and the arrows move; closed
  // by its key, the focus goes back to Next.
  if (byKey) {
    (Form.LV->isVisible() ? static_cast<QWidget*>(Form.LV) : Form.btnNext)->setFocus();
  }
}

void TResultsView::ShowResults(const quiz::TQuizState& quiz) {
  const platform::BusyCursor hourglass;
  TResultsModel::TRefill refill(*Model);
  refill.AddFile(FilePath(storage::ResultsFileName));
  if (quiz.AttemptedCount > 0) {
    refill.AddRunInProgress(quiz.CorrectCount, quiz.AttemptedCount, QDateTime::currentDateTime());
  }
}
