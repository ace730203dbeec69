#pragma once
// The progress window of one learner: the chart of the runs stored under the learner's name, and
// beside it the same told in words, which is also what a screen reader hears of the chart. It is a
// window of its own beside the main window; Escape or its Close button closes it. Dates and
// decimals follow the learner's locale. Gathering the runs is the caller's business (Progress.h).

#include "results/Progress.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class TProgressChart;

// The summary in words, a sentence a line: the runs and answers, their dates, the best and the
// latest percentage, the first five runs against the last five, and the damaged records left out.
QString ProgressText(const TProgressSummary& summary, std::size_t leftOut);

class TfrmProgress final : public QWidget {
  Q_OBJECT
public:
  explicit TfrmProgress(QWidget* owner);

  // Shows the progress of the learner whose name the results view shows as name.
  void SetProgress(const QString& name, TProgress progress);

  TProgressChart* Chart;
  QLabel* lblSummary;
  QPushButton* btnClose;

private:
  void btnCloseClick(QObject* Sender);
};
