/*
 * Builds the popup menu of the results list and carries out its items for the view's current row.
 * Mouse and keyboard requests come in through eventFilter, which has ShowCurrentRow name and
 * enable the learner's items and then opens the menu through PopupAt. A chosen item runs later
 * from the event loop, so the learner's handlers look up the current row again and check it once
 * more. What they read from Files goes into a window that is kept, and filled anew at the next
 * request.
 */
#include "ResultsMenu.h"

#include "ResultsModel.h"

#include "files/ProgramFiles.h"
#include "files/ProgramFolder.h"
#include "platform/accessibility/Accessible.h"
#include "platform/application/Application.h"
#include "platform/application/BusyCursor.h"
#include "platform/controls/Keys.h"
#include "platform/controls/ListView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>

TResultsMenu::TResultsMenu(QWidget* owner, platform::ListView* view, const TResultsModel* rows,
                           const files::TProgramFiles& files)
    : QObject(owner), pmnResults(new QMenu(view)), mnuProgress(new QAction(this)), mnuElements(new QAction(this)),
      mnuExport(new QAction(QStringLiteral("&Export results..."), this)),
      mnuClass(new QAction(QStringLiteral("&Class..."), this)), Owner(owner), View(view), Rows(rows), Files(files) {
  pmnResults->setObjectName(QStringLiteral("pmnResults"));
  mnuProgress->setObjectName(QStringLiteral("mnuProgress"));
  mnuElements->setObjectName(QStringLiteral("mnuElements"));
  mnuExport->setObjectName(QStringLiteral("mnuExport"));
  mnuClass->setObjectName(QStringLiteral("mnuClass"));
  mnuProgress->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  mnuElements->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  // The keys work in the list without the menu.
  for (QAction* learners : {mnuProgress, mnuElements}) {
    // With this context the keys work while the view or a child of it has the focus, and they need
    // the action added to the view itself: in the closed menu alone Ctrl+P would not reach the
    // list.
    learners->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    View->addAction(learners);
    pmnResults->addAction(learners);
  }
  pmnResults->addAction(mnuExport);
  pmnResults->addAction(mnuClass);
  // Each runs once the menu has closed and given the focus back, so the window or dialog it opens
  // keeps the focus.
  connect(mnuProgress, &QAction::triggered, this, platform::Guarded([this] { mnuProgressClick(); }),
          Qt::QueuedConnection);
  connect(mnuElements, &QAction::triggered, this, platform::Guarded([this] { mnuElementsClick(); }),
          Qt::QueuedConnection);
  connect(mnuExport, &QAction::triggered, this, platform::Guarded([this] { mnuExportClick(); }), Qt::QueuedConnection);
  connect(mnuClass, &QAction::triggered, this, platform::Guarded([this] { mnuClassClick(); }), Qt::QueuedConnection);
  // A right click away from the rows hid the progress item for that one showing.
  connect(pmnResults, &QMenu::aboutToHide, this, [this] { ShowCurrentRow(); });

  // Key presses arrive at the view, which has the focus, and mouse requests at its viewport, so
  // both are watched.
  View->installEventFilter(this);
  View->viewport()->installEventFilter(this);
  // A view gets a new selection model with each setModel, so the model must be set before this
  // menu is made.
  connect(View->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowCurrentRow(); });
  // Qt drops the current index on a reset without emitting currentChanged, so the items would keep
  // the name of a row that is gone.
  connect(Rows, &QAbstractItemModel::modelReset, this, [this] { ShowCurrentRow(); });
  connect(Rows, &QAbstractItemModel::layoutChanged, this, [this] { ShowCurrentRow(); });
  ShowCurrentRow();
}

void TResultsMenu::ShowCurrentRow() {
  const QModelIndex current = View->currentIndex();
  mnuProgress->setVisible(current.isValid());
  mnuElements->setVisible(current.isValid());
  if (!current.isValid()) {
    return;
  }
  // A single ampersand in an item's text marks its access key, so those of a name are doubled:
  // "Ann & Bob" becomes "Ann && Bob" and shows with one.
  const QString name =
      QString(Rows->Text(current.row(), TResultsModel::colName)).replace(QLatin1Char('&'), QLatin1String("&&"));
  mnuProgress->setText(QStringLiteral("&Progress of %1").arg(name).trimmed());
  mnuElements->setText(QStringLiteral("E&lements of %1").arg(name).trimmed());
  // The shortcut of a disabled action does not fire, so the key press goes on to the view, where
  // eventFilter can say why nothing opens.
  mnuProgress->setEnabled(HasLearner(current.row()));
  mnuElements->setEnabled(HasLearner(current.row()));
}

bool TResultsMenu::HasLearner(int row) const {
  // The run in progress is no stored run; a run stored without a name is nobody's in particular.
  return !Rows->IsRunInProgress(row) && !WithoutBlanks(Rows->StoredName(row)).empty();
}

bool TResultsMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    const auto* request = static_cast<QContextMenuEvent*>(event);
    // The point of a mouse request on the viewport is in the viewport's coordinates, as indexAt
    // and PopupAt take it. Other requests open at the current row instead.
    if (request->reason() == QContextMenuEvent::Mouse && watched == View->viewport()) {
      const QModelIndex under = View->indexAt(request->pos());
      if (under.isValid()) {
        // The handlers act on the current row, so the clicked row has to become current before the
        // menu opens.
        View->setCurrentIndex(under);
      }
      ShowCurrentRow();
      // This comes after ShowCurrentRow, which would show the items again: a click below the last
      // row leaves the current row as it was, though it is not the row clicked.
      mnuProgress->setVisible(under.isValid());
      mnuElements->setVisible(under.isValid());
      PopupAt(request->pos(), false);
    } else {
      PopupAtCurrentRow();
    }
    return true;
  }
  if (event->type() == QEvent::KeyPress && watched == View &&
      platform::OpensContextMenu(static_cast<QKeyEvent*>(event))) {
    PopupAtCurrentRow();
    return true;
  }
  // A learner's key on a row that is no learner's does nothing, and says why.
  if (event->type() == QEvent::KeyPress && watched == View) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const QModelIndex current = View->currentIndex();
    if ((pressed == mnuProgress->shortcut() || pressed == mnuElements->shortcut()) && current.isValid() &&
        !HasLearner(current.row())) {
      platform::Speak(View, Rows->IsRunInProgress(current.row())
                                ? QStringLiteral("The run in progress is not stored yet: it has no progress or "
                                                 "elements to show.")
                                : QStringLiteral("This run was stored without a name, so it is no learner's."));
      return true;
    }
  }
  return false;
}

// Opens the menu under the first cell of the current row, or at the viewport's top left corner,
// the point (0, 0), when there is none.
void TResultsMenu::PopupAtCurrentRow() {
  const QModelIndex current = View->currentIndex();
  QPoint at;
  if (current.isValid()) {
    // Scrolled first, since the rectangle of a row out of sight lies outside the viewport and the
    // menu would open away from the list.
    View->scrollTo(current);
    at = View->visualRect(current.siblingAtColumn(0)).bottomLeft();
  }
  ShowCurrentRow();
  PopupAt(at, true);
}

void TResultsMenu::PopupAt(const QPoint& at, bool byKeyboard) {
  pmnResults->popup(View->viewport()->mapToGlobal(at));
  if (byKeyboard) {
    // As a menu opened from the keyboard does, it starts on its first item, which a reader says.
    for (QAction* action : pmnResults->actions()) {
      // On the run in progress both learner's items are visible but disabled, so the menu starts
      // on "Export results...".
      if (action->isVisible() && action->isEnabled()) {
        pmnResults->setActiveAction(action);
        break;
      }
    }
  }
}

void TResultsMenu::mnuProgressClick() {
  const QModelIndex current = View->currentIndex();
  if (!current.isValid() || !HasLearner(current.row())) {
    return;
  }
  const std::string_view stored = Rows->StoredName(current.row());
  const QString shown = Rows->Text(current.row(), TResultsModel::colName);
  TProgress progress;
  {
    // The inner block ends the busy cursor before the window shows, also when the reading throws.
    const platform::BusyCursor hourglass;
    progress = Files.LearnerProgress(stored);
  }
  // A first request makes an empty entry here. The pointer also turns null when its window is
  // destroyed, so the test below covers both cases and a window still there is used again.
  QPointer<TfrmProgress>& window = Windows[LearnerKey(stored)];
  if (!window) {
    window = new TfrmProgress(Owner);
  }
  window->SetProgress(shown, std::move(progress));
  window->show();
  // A window already open may lie behind others, where show alone would not bring it forward.
  window->raise();
  window->activateWindow();
}

void TResultsMenu::mnuElementsClick() {
  const QModelIndex current = View->currentIndex();
  if (!current.isValid() || !HasLearner(current.row())) {
    return;
  }
  const std::string_view stored = Rows->StoredName(current.row());
  std::array<TElementFigure, quiz::ElementCount> figures;
  {
    const platform::BusyCursor hourglass;
    figures = Files.LearnerFigures(stored);
  }
  // The elements have a map of their own, so a learner's progress and elements can be open side by
  // side.
  QPointer<TfrmElements>& window = ElementWindows[LearnerKey(stored)];
  if (!window) {
    window = new TfrmElements(Owner);
  }
  window->SetElements(Rows->Text(current.row(), TResultsModel::colName), figures);
  window->show();
  window->raise();
  window->activateWindow();
}

void TResultsMenu::mnuExportClick() {
  QFileDialog dialog(Owner, QStringLiteral("Export results"));
  // Qt's own dialog, the same on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QStringLiteral("CSV files (*.csv)"), QStringLiteral("All files (*)")});
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  // A full path sets both the folder and the file name that the dialog starts with.
  dialog.selectFile(LastExport.isEmpty() ? QDir::home().filePath(QStringLiteral("results.csv")) : LastExport);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return;
  }
  // Kept before the writing starts, so the next dialog offers this file even if the export throws.
  LastExport = dialog.selectedFiles().constFirst();
  const platform::BusyCursor hourglass;
  Files.ExportResults(FilePathOf(LastExport));
}

// Needs no current row, as it covers the whole class, and one window is enough for it.
void TResultsMenu::mnuClassClick() {
  TClassSummary summary;
  std::array<TElementFigure, quiz::ElementCount> figures;
  {
    const platform::BusyCursor hourglass;
    summary = Files.ClassRows();
    figures = Files.ClassFigures();
  }
  if (!ClassWindow) {
    ClassWindow = new TfrmClass(Owner);
  }
  ClassWindow->SetClass(summary, figures);
  ClassWindow->show();
  ClassWindow->raise();
  ClassWindow->activateWindow();
}
