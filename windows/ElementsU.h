#pragma once
// The elements window of one learner, "Elements of NAME": the periodic table with each drilled element
// coloured by the learner's share of right answers (ElementsChart.h), a choice of what the cells show
// (names, symbols or both), and the elements missed most, in words that are also the window's
// description to a screen reader. A window of its own beside the main window; Escape or its Close
// button closes it. Numbers follow the learner's locale. Gathering the figures is the caller's
// business (ElementFigures.h).

#include "ElementsChart.h"

#include <QString>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// "Most missed: Potassium, 6 of 8 wrong; Gold, 2 of 2 wrong." or what stands for it with none missed.
QString MissedText(const std::array<TElementFigure, quiz::ElementCount>& figures);

class TfrmElements final : public QWidget {
  Q_OBJECT
public:
  explicit TfrmElements(QWidget* owner);

  // Shows the figures of the learner whose name the results view shows as name.
  void SetElements(const QString& name, const std::array<TElementFigure, quiz::ElementCount>& figures);

  QRadioButton* rbNames;
  QRadioButton* rbSymbols;
  QRadioButton* rbBoth;
  TElementsChart* Table;
  QLabel* lblMissed;
  QPushButton* btnClose;

private:
  void rbNamesClick(QObject* Sender);
  void btnCloseClick(QObject* Sender);

  QButtonGroup* Shown;
};
