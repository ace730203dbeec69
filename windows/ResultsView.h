#pragma once
// The main window's results panel: the results button lists the stored results and the run in
// progress in place of the question panel, and takes them away again; a click on a column's title
// sorts the rows; a row has its menu. Pressed by its key, the button hands the focus to the list, and
// back. The rows, their texts and their order are the results model's; the menu is the results
// menu's; the question panel is the window's, told by Toggled.

#include "ResultsModel.h"

#include "platform/application/BusyCursor.h"
#include "quiz/QuizState.h"

#include <QObject>

class QAbstractButton;
class TResultsMenu;

namespace files {
class TProgramFiles;
}

namespace platform {
class ListView;
}

class TResultsView final : public QObject {
  Q_OBJECT
public:
  // The list view and the button that shows it, in window; the results come from files.
  TResultsView(platform::ListView* list, QAbstractButton* button, const files::TProgramFiles& files, QWidget* window);

  const TResultsModel& Rows() const { return *Model; }

  // The results button went down or up.
  void ButtonToggled(const quiz::TQuizState& quiz);
  // The list hidden and the button up, as a new question brings the question panel back.
  void Close();
  // Sorts the rows by a column, compare deciding each comparison (TResultsModel::Sort).
  template <class Compare> void Sort(int column, Compare&& compare) {
    const platform::BusyCursor hourglass;
    Model->Sort(column, compare);
  }

signals:
  // The list is shown or hidden, by the button's key or by a click.
  void Toggled(bool shown, bool byKey);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Lists every stored result and, after the first answer, the run in progress.
  void ShowResults(const quiz::TQuizState& quiz);

  platform::ListView* LV;
  QAbstractButton* btnResults;
  const files::TProgramFiles& Files;
  TResultsModel* Model;
  // Set while the results button is pressed by its key: the list then takes the focus.
  bool ByKey = false;
};
