/*
 * Builds a learner's elements window and keeps its table, its sentence about misses and its screen
 * reader texts in step. The constructor lays out the controls and ties the radio buttons to the
 * chart through their group ids. SetElements then gives the same figures to the chart and to
 * MissedText, and can be called again with another learner's.
 */
#include "ElementsU.h"

#include "UtilsU.h"

#include "platform/accessibility/Accessible.h"
#include "platform/application/AnsiText.h"
#include "platform/application/Application.h"
#include "platform/controls/Keys.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The elements named among the most missed.
constexpr std::size_t MissedShown = 3;

} // namespace

QString MissedText(const std::array<TElementFigure, quiz::ElementCount>& figures) {
  const std::vector<TElementFigure> missed = MostMissed(figures, MissedShown);
  if (missed.empty()) {
    // An empty list has two causes: with every Asked at 0 there are no answers at all, while a
    // single element asked 5 times and never missed gives the other sentence.
    const bool asked = std::any_of(figures.begin(), figures.end(), [](const auto& figure) { return figure.Asked > 0; });
    return asked ? QStringLiteral("No element missed yet.") : QStringLiteral("No answers stored yet.");
  }
  const QLocale locale;
  QStringList parts;
  for (const TElementFigure& figure : missed) {
    // The three texts go in by one arg call, so a percent sign within one is never taken for a
    // place marker.
    parts << QStringLiteral("%1, %2 of %3 wrong")
                 .arg(platform::FromAnsi(quiz::ElementTable()[figure.Index].Name),
                      locale.toString(static_cast<qlonglong>(figure.Missed())),
                      locale.toString(static_cast<qlonglong>(figure.Asked)));
  }
  return QStringLiteral("Most missed: ") + parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

TfrmElements::TfrmElements(QWidget* owner)
    : QWidget(owner, Qt::Window), rbNames(new QRadioButton(QStringLiteral("&Names"), this)),
      rbSymbols(new QRadioButton(QStringLiteral("&Symbols"), this)),
      rbBoth(new QRadioButton(QStringLiteral("&Both"), this)), Table(new TElementsChart(this)),
      lblMissed(new QLabel(this)), btnClose(new QPushButton(QStringLiteral("Close"), this)),
      Shown(new QButtonGroup(this)) {
  SetUpLearnerWindow(this, btnClose, [this](QObject* sender) { btnCloseClick(sender); });

  // The ids are the TShown values themselves, which lets rbNamesClick cast checkedId straight
  // back. A new choice needs its own value here.
  Shown->addButton(rbNames, static_cast<int>(TElementsChart::TShown::Names));
  Shown->addButton(rbSymbols, static_cast<int>(TElementsChart::TShown::Symbols));
  Shown->addButton(rbBoth, static_cast<int>(TElementsChart::TShown::Both));
  // Matches the chart's initial Both, so the chart needs no call here; idClicked does not fire for
  // setChecked.
  rbBoth->setChecked(true);
  for (QRadioButton* choice : {rbNames, rbSymbols, rbBoth}) {
    platform::PressAtOnceByKey(choice);
  }
  auto* show = new QLabel(QStringLiteral("Show:"), this);
  auto* choice = new QHBoxLayout;
  choice->addWidget(show);
  choice->addWidget(rbNames);
  choice->addWidget(rbSymbols);
  choice->addWidget(rbBoth);
  choice->addStretch(1);

  platform::MakeReadableWords(lblMissed);
  auto* foot = new QHBoxLayout;
  foot->addWidget(lblMissed, 1);
  foot->addWidget(btnClose, 0, Qt::AlignBottom);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addWidget(Table, 1);
  layout->addLayout(foot);
  setTabOrder(Table, lblMissed);
  setTabOrder(lblMissed, btnClose);
  setTabOrder(btnClose, rbBoth);

  connect(Shown, &QButtonGroup::idClicked, this, platform::Guarded([this] { rbNamesClick(Shown); }));

  // The width is at least the table's hint plus 24; the 0 leaves the layout's height as it is.
  resize(sizeHint().expandedTo(QSize(Table->sizeHint().width() + 24, 0)));
  PlaceOverOwner(this, owner);
  Table->setFocus();
}

void TfrmElements::SetElements(const QString& name, const std::array<TElementFigure, quiz::ElementCount>& figures) {
  const QString title = LearnerTitle(QStringLiteral("Elements of %1"), name);
  setWindowTitle(title);
  Table->SetFigures(figures);
  const QString missed = MissedText(figures);
  lblMissed->setText(missed);
  // What a reader says of the window and of the table as they take the focus: the most missed once,
  // with the window, and then the element with the focus.
  platform::SetAccessible(this, title, missed);
  platform::SetAccessible(Table, QStringLiteral("Periodic table of the drilled elements"));
}

// The group is exclusive and starts with rbBoth checked, so checkedId is a TShown value and not
// the -1 of an empty choice.
void TfrmElements::rbNamesClick(QObject*) { Table->SetShown(static_cast<TElementsChart::TShown>(Shown->checkedId())); }

void TfrmElements::btnCloseClick(QObject*) { close(); }
