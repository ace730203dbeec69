#pragma once
// The class at a glance, for a teacher: a list with a row for each learner of the stored runs (runs,
// answers, the latest run's day and result, the average result), sorted by any column with a click
// on its title, and under it the elements the class misses most. It is a window of its own beside
// the main window; Escape or its Close button closes it. Gathering the rows is the caller's
// business (results/ClassSummary.h).

#include "results/ClassSummary.h"
#include "results/ElementFigures.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// The words under the list: the elements the class missed most, as a learner's elements window tells
// them, and the runs without a name and the damaged records left out.
QString ClassText(const std::array<TElementFigure, quiz::ElementCount>& figures, const TClassSummary& summary);

class TfrmClass final : public QWidget {
  Q_OBJECT
public:
  explicit TfrmClass(QWidget* owner);

  void SetClass(const TClassSummary& summary, const std::array<TElementFigure, quiz::ElementCount>& figures);

  QTableWidget* lvLearners;
  QLabel* lblMissed;
  QPushButton* btnClose;

private:
  void btnCloseClick(QObject* Sender);
};
