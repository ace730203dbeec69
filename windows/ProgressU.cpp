/*
 * Turns a learner's summarised runs into lines of text and shows them beside the chart. The
 * constructor builds the controls, all Qt children of the window, and gives the chart its
 * accessible name. SetProgress then fills them, and can be called again to show other runs: it
 * makes the text once, uses that one string for both the label and the chart's description so that
 * the two agree, and hands the runs themselves to the chart.
 */
#include "ProgressU.h"

#include "PercentText.h"
#include "ProgressChart.h"
#include "UtilsU.h"

#include "files/StoredDates.h"
#include "platform/accessibility/Accessible.h"
#include "platform/application/Application.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window as it first opens: the chart beside the summary in words.
const QSize DesignSize(760, 340);
constexpr int SummaryWidth = 230;

QString Counted(std::int64_t count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(QLocale().toString(count), QLatin1String(count == 1 ? one : many));
}

// "five runs", "two runs", "run".
QString GroupText(std::size_t runs) {
  // The index is the number of runs, capped at AverageRuns, so the table must have a word for
  // every number up to that constant; raising it past five needs more words here.
  static const char* const Words[] = {"", "run", "two runs", "three runs", "four runs", "five runs"};
  return QLatin1String(Words[std::min(runs, AverageRuns)]);
}

// The change is in hundredths of a percentage point. The sign becomes a word and only the size is
// passed on as a number: -250 gives "down" with 250 over 100.
QString ChangeText(std::int64_t change) {
  if (change == 0) {
    return QStringLiteral("Change: none.");
  }
  return QStringLiteral("Change: %1 %2 points.")
      .arg(QLatin1String(change > 0 ? "up" : "down"),
           TwoDecimalsText(static_cast<std::int32_t>(change > 0 ? change : -change), 100));
}

} // namespace

QString ProgressText(const TProgressSummary& summary, std::size_t leftOut) {
  QStringList lines;
  if (summary.Runs == 0) {
    lines << QStringLiteral("No runs to show.");
  } else {
    lines << Counted(static_cast<std::int64_t>(summary.Runs), "run", "runs") + QStringLiteral(", ") +
                 Counted(summary.Answers, "answer", "answers") + QLatin1Char('.');
    const QString first = DayText(DayOf(summary.FirstMoment));
    const QString last = DayText(DayOf(summary.LastMoment));
    // The days are compared as the texts shown, so several runs on one day read "On" that day
    // rather than a range from a day to itself.
    lines << (first == last ? QStringLiteral("On %1.").arg(first) : QStringLiteral("From %1 to %2.").arg(first, last));
    lines << QStringLiteral("Best: %1.").arg(HundredthsPercentText(summary.Best));
    lines << QStringLiteral("Latest: %1.").arg(HundredthsPercentText(summary.Latest));
    // With no groups to compare, these three lines are left out. A group of one run has no average
    // to speak of, so it reads "First run:" and drops "on average".
    if (summary.GroupRuns > 0) {
      const QString group = GroupText(summary.GroupRuns);
      const QString average = summary.GroupRuns > 1 ? QStringLiteral(" on average") : QString();
      lines << QStringLiteral("First %1: %2%3.").arg(group, HundredthsPercentText(summary.FirstAverage), average);
      lines << QStringLiteral("Last %1: %2%3.").arg(group, HundredthsPercentText(summary.LastAverage), average);
      lines << ChangeText(summary.Change);
    }
  }
  // This stands outside the branch above, so a learner whose records are all damaged is told both
  // that there are no runs and how many were left out.
  if (leftOut > 0) {
    lines << Counted(static_cast<std::int64_t>(leftOut), "damaged record", "damaged records") +
                 QStringLiteral(" left out.");
  }
  return lines.join(QLatin1Char('\n'));
}

TfrmProgress::TfrmProgress(QWidget* owner)
    : QWidget(owner, Qt::Window), Chart(new TProgressChart(this)), lblSummary(new QLabel(this)),
      btnClose(new QPushButton(QStringLiteral("Close"), this)) {
  SetUpLearnerWindow(this, btnClose, [this](QObject* sender) { btnCloseClick(sender); });

  platform::MakeReadableWords(lblSummary);
  lblSummary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblSummary->setFixedWidth(SummaryWidth);

  auto* side = new QVBoxLayout;
  side->addWidget(lblSummary, 1);
  side->addWidget(btnClose, 0, Qt::AlignRight);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Chart, 1);
  layout->addLayout(side);
  setTabOrder(Chart, lblSummary);
  setTabOrder(lblSummary, btnClose);

  platform::SetRole(Chart, QAccessible::Chart);
  platform::SetAccessible(Chart, QStringLiteral("Percentage of each run by date"));

  resize(DesignSize);
  PlaceOverOwner(this, owner);
  Chart->setFocus();
}

void TfrmProgress::SetProgress(const QString& name, TProgress progress) {
  setWindowTitle(LearnerTitle(QStringLiteral("Progress of %1"), name));
  // The summary is taken before the runs are moved into the chart below; after that move
  // progress.Runs can no longer be relied on.
  const QString text = ProgressText(Summarise(progress.Runs), progress.LeftOut);
  lblSummary->setText(text);
  Chart->SetRuns(std::move(progress.Runs));
  // What a reader says of the chart.
  platform::SetAccessible(Chart, Chart->accessibleName(), text);
}

void TfrmProgress::btnCloseClick(QObject*) { close(); }
