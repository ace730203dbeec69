#pragma once
// The main window's results view: the results button lists the stored results and the run in
// progress in place of the question panel, and takes them away again; a click on a column's title
// sorts the rows; a row has its menu. Pressed by its key, the button hands the focus to the list, and
// back to Next. The rows, their texts and their order are the results model's; the menu is the
// results menu's.

#include "ResultsModel.h"
#include "ui_QuizU.h"

#include "platform/application/BusyCursor.h"
#include "quiz/QuizState.h"

#include <QObject>

#include <functional>
#include <string>

class TResultsMenu;

class TResultsView final : public QObject {
  Q_OBJECT
public:
  // filePath gives the path of the program's file of a name, in the file system's encoding, at each use.
  TResultsView(Ui::TfrmMain& form, QWidget* window, std::function<std::string(const char* name)> filePath);

  const TResultsModel& Rows() const { return *Model; }
  TResultsMenu* Menu() const { return RowMenu; }

  // The results button went down or up.
  void ButtonToggled(const quiz::TQuizState& quiz);
  // Sorts the rows by a column, compare deciding each comparison (TResultsModel::Sort).
  template <class Compare> void Sort(int column, Compare&& compare) {
    const platform::BusyCursor hourglass;
    Model->Sort(column, compare);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Lists every stored result and, after the first answer, the run in progress.
  void ShowResults(const quiz::TQuizState& quiz);

  Ui::TfrmMain& Form;
  TResultsModel* Model;
  TResultsMenu* RowMenu = nullptr;
  std::function<std::string(const char* name)> FilePath;
  // Set while the results button is pressed by its key: the list then takes the focus.
  bool ByKey = false;
};
