/*
 * Shows a class summary as a sortable table with a few lines of text below it. The constructor
 * builds the window with no rows; SetClass then fills it from figures the caller has gathered, and
 * can be called again to replace them. Number and date cells carry a separate sort key, so a click
 * on a title orders them by value while they show text in the user's locale.
 */
#include "ClassU.h"

#include "ElementsU.h"
#include "PercentText.h"
#include "UtilsU.h"

#include "files/StoredDates.h"
#include "platform/accessibility/Accessible.h"
#include "platform/application/AnsiText.h"
#include "quiz/Percent.h"
#include "results/Progress.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QSize DesignSize(640, 420);

// A cell that sorts by a number of its own rather than by its text.
class TNumberItem final : public QTableWidgetItem {
public:
  TNumberItem(const QString& text, double key) : QTableWidgetItem(text), Key(key) {
    setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // The table calls this when it sorts. Compared as text, "10" would come before "9"; by key, 9
  // comes first. A cell of another kind has no key, so the text decides.
  bool operator<(const QTableWidgetItem& other) const override {
    const auto* number = dynamic_cast<const TNumberItem*>(&other);
    return number ? Key < number->Key : QTableWidgetItem::operator<(other);
  }

private:
  // A double holds whole numbers exactly up to 2^53, so counts below that keep their exact order.
  double Key;
};

// The order must match the header labels set in the constructor. ColumnCount stays last, as its
// value is the number of columns.
enum { colName, colRuns, colAnswers, colLatest, colLatestPercent, colAverage, ColumnCount };

} // namespace

// Starts from MissedText and adds a line for each count that is not zero: 1 unnamed run gives "1
// run without a name.", 3 give "3 runs without a name.".
QString ClassText(const std::array<TElementFigure, quiz::ElementCount>& figures, const TClassSummary& summary) {
  QString text = MissedText(figures);
  const QLocale locale;
  if (summary.Unnamed > 0) {
    text += QStringLiteral("\n%1 %2 without a name.")
                .arg(locale.toString(static_cast<qulonglong>(summary.Unnamed)),
                     QLatin1String(summary.Unnamed == 1 ? "run" : "runs"));
  }
  if (summary.LeftOut > 0) {
    text += QStringLiteral("\n%1 %2 left out.")
                .arg(locale.toString(static_cast<qulonglong>(summary.LeftOut)),
                     QLatin1String(summary.LeftOut == 1 ? "damaged record" : "damaged records"));
  }
  return text;
}

// Qt::Window makes this a window of its own although it has an owner, which still deletes it as a
// child.
TfrmClass::TfrmClass(QWidget* owner)
    : QWidget(owner, Qt::Window), lvLearners(new QTableWidget(0, ColumnCount, this)), lblMissed(new QLabel(this)),
      btnClose(new QPushButton(QStringLiteral("Close"), this)) {
  SetUpLearnerWindow(this, btnClose, [this](QObject* sender) { btnCloseClick(sender); });
  setWindowTitle(QStringLiteral("Class"));
  lvLearners->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Runs"), QStringLiteral("Answers"),
                                         QStringLiteral("Latest"), QStringLiteral("Latest %"),
                                         QStringLiteral("Average %")});
  lvLearners->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvLearners->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvLearners->setSelectionMode(QAbstractItemView::SingleSelection);
  lvLearners->verticalHeader()->hide();
  // The name column takes the width the others leave, so resizeColumnsToContents in SetClass does
  // not settle its width.
  lvLearners->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
  // Tab leaves the table for the words below instead of stepping through the cells; the arrow keys
  // still move inside it.
  lvLearners->setTabKeyNavigation(false);
  platform::SetAccessible(lvLearners, QStringLiteral("Learners"),
                          QStringLiteral("One row for each learner. Click a column's title to sort by it."));
  platform::MakeReadableWords(lblMissed);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblMissed, 1);
  bottom->addWidget(btnClose, 0, Qt::AlignBottom);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lvLearners, 1);
  layout->addLayout(bottom);
  setTabOrder(lvLearners, lblMissed);
  setTabOrder(lblMissed, btnClose);

  resize(DesignSize);
  PlaceOverOwner(this, owner);
  lvLearners->setFocus();
}

void TfrmClass::SetClass(const TClassSummary& summary, const std::array<TElementFigure, quiz::ElementCount>& figures) {
  // With sorting on, setting a cell in the sorted column could move its row at once, and the
  // learner's remaining cells would land in someone else's row.
  lvLearners->setSortingEnabled(false);
  lvLearners->setRowCount(static_cast<int>(summary.Learners.size()));
  const QLocale locale;
  for (int row = 0; row < static_cast<int>(summary.Learners.size()); ++row) {
    const TLearnerRow& learner = summary.Learners[static_cast<std::size_t>(row)];
    // The value is taken without a test, so a learner's latest run must be one that has a
    // percentage.
    const std::int64_t latest = *quiz::PercentOf(learner.LatestCorrect, learner.LatestAttempted).Hundredths();
    lvLearners->setItem(row, colName, new QTableWidgetItem(platform::FromAnsi(learner.Name)));
    lvLearners->setItem(
        row, colRuns,
        new TNumberItem(locale.toString(static_cast<qulonglong>(learner.Runs)), static_cast<double>(learner.Runs)));
    lvLearners->setItem(row, colAnswers,
                        new TNumberItem(locale.toString(static_cast<qlonglong>(learner.Answers)),
                                        static_cast<double>(learner.Answers)));
    // The text shows only the day but the key is the full moment, so two runs of one day still
    // sort by time.
    lvLearners->setItem(
        row, colLatest,
        new TNumberItem(DayText(DayOf(learner.LatestMoment)), static_cast<double>(learner.LatestMoment)));
    lvLearners->setItem(row, colLatestPercent,
                        new TNumberItem(HundredthsPercentText(latest), static_cast<double>(latest)));
    lvLearners->setItem(row, colAverage,
                        new TNumberItem(HundredthsPercentText(learner.AverageHundredths),
                                        static_cast<double>(learner.AverageHundredths)));
  }
  lvLearners->setSortingEnabled(true);
  // Each filling returns to name order, whichever column was sorted before.
  lvLearners->sortItems(colName);
  lvLearners->resizeColumnsToContents();
  // Done after the sort, so that the current row is the first by name; a current cell set earlier
  // would move along with its row. An empty class has no row to choose.
  if (lvLearners->rowCount() > 0) {
    lvLearners->setCurrentCell(0, 0);
  }
  lblMissed->setText(ClassText(figures, summary));
}

void TfrmClass::btnCloseClick(QObject*) { close(); }
