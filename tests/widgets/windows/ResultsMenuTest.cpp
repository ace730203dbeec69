// The results view's menu on a row, from the keyboard and the mouse: a learner's progress and elements
// for the row's name, one window for each learner, none for the run in progress or a run stored without
// a name, a results file damaged since it was listed, and the export answered through Qt's save dialog:
// the whole file as CSV, and nothing written when the learner cancels or the write fails; and the
// class at a glance.

#include "StoredRunsFixture.h"
#include "files/StoredText.h"

#include "platform/application/AnsiText.h"
#include "storage/AnswersDb.h"
#include "windows/ClassU.h"
#include "windows/ElementsChart.h"
#include "windows/ElementsU.h"
#include "windows/ProgressChart.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {

// Answers for the learner: each element's asked and right counts by symbol.
void StoreAnswersOf(const QString& path, const std::string& learner,
                    const std::vector<std::tuple<std::string, int, int>>& elements) {
  std::vector<storage::TAnswerRec> answers;
  for (const auto& [symbol, asked, right] : elements) {
    for (int i = 0; i < asked; ++i) {
      answers.push_back({"2024-03-15 10:00:00.000", learner, "symbols", "text box", symbol, symbol, i < right, 900});
    }
  }
  storage::StoreAnswers(path.toStdString(), answers);
}

class ResultsMenu : public StoredRunsFixture {
protected:
  // Opens the menu on the first row from the keyboard and chooses Export results...
  void ChooseExport() {
    GoToRow(0);
    QTest::keyClick(Form->LV, Qt::Key_Menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
    // Down past the learner's items.
    for (int item = 0; item < Menu()->actions().size() && Menu()->activeAction() != Form->mnuExport; ++item) {
      QTest::keyClick(Menu(), Qt::Key_Down);
    }
    ASSERT_EQ(Menu()->activeAction(), Form->mnuExport);
    QTest::keyClick(Menu(), Qt::Key_Return);
  }

  // Types the file's path into the save dialog's name box and presses Enter.
  static TAnswer SaveAs(const QString& path) {
    return [path](QWidget* dialog) {
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!qobject_cast<QFileDialog*>(dialog) || !name) {
        ADD_FAILURE() << "not the save dialog: " << dialog->windowTitle().toStdString();
        dialog->close();
        return;
      }
      name->setFocus();
      name->setText(path);
      // Pressed once this answer is done, so that the next answer can see a question Enter raises.
      QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
    };
  }

  // The elements windows of learners: two learners' runs and answers, the windows on show, and the
  // colour of a cell.
  void StoreTwoLearners(const std::vector<storage::TResultRec>& more = {}) {
    Store(DailyRuns("Ada", {10, 12}) + DailyRuns("grace", {20}) + DailyRuns(" ADA ", {14}, 45010) + more);
    StoreAnswersOf(DataFile("answers.db"), "Ada", {{"Na", 5, 4}, {"K", 2, 0}, {"Au", 3, 3}});
    StoreAnswersOf(DataFile("answers.db"), " ada", {{"Na", 4, 3}});
    StoreAnswersOf(DataFile("answers.db"), "grace", {{"H", 6, 1}});
  }

  static QList<TfrmElements*> ElementsWindows() { return Windows<TfrmElements>(); }
  static TfrmElements* WaitForElements() { return WaitForWindow<TfrmElements>(); }

  // The colour painted at a point of a cell's upper left, clear of its texts and its frame.
  static QRgb CellColour(TElementsChart* table, int atomicNumber) {
    const QImage shown = table->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRectF cell = table->CellRect(atomicNumber);
    const qreal ratio = shown.devicePixelRatio();
    return shown.pixel(qRound((cell.left() + 4) * ratio), qRound((cell.top() + 4) * ratio));
  }
};

TEST_F(ResultsMenu, TheMenuKeyOrShiftF10OnARowOpensTheMenuThereAndProgressOpensForThatRowsName) {
  Store(DailyRuns("Ada", {10, 12}) + DailyRuns("grace", {20}) + DailyRuns(" ADA ", {14}, 45010));
  OpenResults();
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  } keys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
  for (const auto& key : keys) {
    SCOPED_TRACE(QKeySequence(key.Key | key.Modifiers).toString().toStdString());
    GoToRow(2);
    QTest::keyClick(Form->LV, key.Key, key.Modifiers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
    // At the current row, on its first item.
    const QRect row = Form->LV->visualRect(Form->LV->model()->index(2, 0));
    EXPECT_EQ(Menu()->pos(), Form->LV->viewport()->mapToGlobal(row.bottomLeft()));
    ASSERT_NE(Menu()->activeAction(), nullptr);
    EXPECT_EQ(Menu()->activeAction()->text(), "&Progress of grace");
    EXPECT_EQ(Form->mnuExport->text(), "&Export results...");
    QTest::keyClick(Menu(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Menu()->isVisible(); }, Patience));
  }

  // Up to Ada's first run, the menu, Enter: all three of Ada's runs, whatever their case and blanks.
  GoToRow(0);
  QTest::keyClick(Form->LV, Qt::Key_Menu);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
  QTest::keyClick(Menu(), Qt::Key_Return);
  TfrmProgress* window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Progress of Ada");
  EXPECT_TRUE(window->lblSummary->text().startsWith("3 runs, 60 answers.\n"))
      << window->lblSummary->text().toStdString();
  ASSERT_TRUE(WaitForActiveWindow(window));
  EXPECT_EQ(QApplication::focusWidget(), window->Chart);

  // Asked for from another row of the same learner's, the window already open answers, now titled
  // as that row shows the name.
  Form->LV->setCurrentIndex(Form->LV->model()->index(3, 0));
  Form->mnuProgress->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->windowTitle() == "Progress of  ADA "; }, Patience));
  EXPECT_EQ(Windows().size(), 1);
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Windows().isEmpty(); }, Patience));
}

TEST_F(ResultsMenu, TheRightButtonOpensTheMenuOnTheRowUnderItAndAwayFromTheRowsOffersTheExportAlone) {
  Store(DailyRuns("Ada", {10}) + DailyRuns("grace", {20}));
  Show(Hydrogen);
  QTest::mouseClick(Form->btnResults, Qt::LeftButton);
  QWidget* rows = Form->LV->viewport();
  const auto rightClick = [&](const QPoint& at) {
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, rows->mapToGlobal(at));
    QApplication::sendEvent(rows, &request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
  };
  const QPoint onGrace(40, Form->LV->rowViewportPosition(1) + 3);
  rightClick(onGrace);
  EXPECT_EQ(Menu()->pos(), rows->mapToGlobal(onGrace));
  EXPECT_EQ(Form->LV->currentIndex().row(), 1);
  EXPECT_EQ(Form->LV->selectionModel()->selectedRows(), QModelIndexList({Form->LV->model()->index(1, 0)}));
  EXPECT_TRUE(Form->mnuProgress->isVisible());
  EXPECT_EQ(Form->mnuProgress->text(), "&Progress of grace");
  Menu()->close();

  rightClick(QPoint(40, rows->height() - 3));
  EXPECT_FALSE(Form->mnuProgress->isVisible());
  EXPECT_TRUE(Form->mnuExport->isVisible());
  Menu()->close();
  // Closed, the progress of the current row is offered again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Menu()->isVisible(); }, Patience));
  EXPECT_TRUE(Form->mnuProgress->isVisible());
}

TEST_F(ResultsMenu, TheRunInProgressIsNoStoredRunAndOffersNone) {
  Store({{"You", 20, 20, 45000.5}});
  Show(Helium);
  AnswerRight(1);
  QTest::mouseClick(Form->btnResults, Qt::LeftButton);
  ASSERT_EQ(Window->ResultRows().rowCount(), 2);
  QAction* progress = Form->mnuProgress;
  Form->LV->setCurrentIndex(Form->LV->model()->index(1, 0));
  EXPECT_EQ(progress->text(), "&Progress of You");
  EXPECT_FALSE(progress->isEnabled());
  // Its keys do nothing, and a reader is told why.
  Form->LV->setFocus();
  for (const Qt::Key key : {Qt::Key_P, Qt::Key_E}) {
    QTest::keyClick(Form->LV, key, Qt::ControlModifier);
    auto* notice = Window->findChild<QWidget*>(QStringLiteral("accessibleNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->accessibleName(),
              "The run in progress is not stored yet: it has no progress or elements to show.");
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(Windows<TfrmProgress>().isEmpty());
  EXPECT_TRUE(Windows<TfrmElements>().isEmpty());
  // A learner who stored runs as "You" still has them.
  Form->LV->setCurrentIndex(Form->LV->model()->index(0, 0));
  EXPECT_TRUE(progress->isEnabled());
  progress->trigger();
  TfrmProgress* window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->lblSummary->text().startsWith("1 run, 20 answers.\n"))
      << window->lblSummary->text().toStdString();
}

TEST_F(ResultsMenu, ARunStoredWithoutANameOffersNone) {
  Store({{"", 20, 20, 45000.5}, {"  ", 10, 20, 45001.5}, {"Ada", 15, 20, 45002.5}});
  Show(Helium);
  QTest::mouseClick(Form->btnResults, Qt::LeftButton);
  QAction* progress = Form->mnuProgress;
  for (int row : {0, 1}) {
    Form->LV->setCurrentIndex(Form->LV->model()->index(row, 0));
    EXPECT_EQ(progress->text(), "&Progress of") << row;
    EXPECT_FALSE(progress->isEnabled()) << row;
    // Nor does its key open one.
    QTest::keyClick(Form->LV, Qt::Key_P, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Window->findChildren<TfrmProgress*>().isEmpty()) << row;
  }
  Form->LV->setCurrentIndex(Form->LV->model()->index(2, 0));
  EXPECT_TRUE(progress->isEnabled());
}

TEST_F(ResultsMenu, NamesShowAsTheyAreInTheMenuAndTheTitle) {
  // An ampersand would mark a key in the menu, and "[*]" a changed document in the title.
  Store(DailyRuns("Tom & Jerry [*]", {10}));
  OpenResults();
  GoToRow(0);
  EXPECT_EQ(Form->mnuProgress->text(), "&Progress of Tom && Jerry [*]");
  QTest::keyClick(Form->LV, Qt::Key_P, Qt::ControlModifier);
  TfrmProgress* window = WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowHandle()->title(), "Progress of Tom & Jerry [*]");
  EXPECT_EQ(Reader(window)->text(QAccessible::Name), "Progress of Tom & Jerry [*]");
}

TEST_F(ResultsMenu, AResultsFileDamagedSinceItWasListedGivesItsErrorAndNoWindow) {
  Store(DailyRuns("Ada", {10}));
  OpenResults();
  GoToRow(0);
  Store(DailyRuns("Ada", {10}), "tail");
  const TModalAnswer answer(TModalAnswer::PressKey(Qt::Key_Return));
  QTest::keyClick(Form->LV, Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer->Shown && !QApplication::activeModalWidget(); }, Patience));
  EXPECT_EQ(answer->Text, "Read beyond end of file.");
  EXPECT_TRUE(Windows().isEmpty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ResultsMenu, CtrlEOnARowOpensTheLearnersTableAndOneWindowServesEachLearner) {
  StoreTwoLearners();
  OpenResults();
  GoToRow(0);
  QTest::keyClick(Form->LV, Qt::Key_Menu);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
  EXPECT_EQ(Form->mnuElements->text(), "E&lements of Ada");
  EXPECT_TRUE(Form->mnuElements->isVisible());
  QTest::keyClick(Menu(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Menu()->isVisible(); }, Patience));

  QTest::keyClick(Form->LV, Qt::Key_E, Qt::ControlModifier);
  TfrmElements* window = WaitForElements();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Elements of Ada");
  // Both spellings of the name: five and four answers to sodium, seven of them right.
  EXPECT_EQ(window->Table->Figures()[Sodium - 1], (TElementFigure{Sodium, 9, 7}));
  EXPECT_EQ(window->Table->Figures()[Potassium - 1], (TElementFigure{Potassium, 2, 0}));
  EXPECT_EQ(window->Table->Figures()[0].Asked, 0);
  ASSERT_TRUE(WaitForActiveWindow(window));
  EXPECT_EQ(QApplication::focusWidget(), window->Table);

  // The cells by atomic number: gold (79) is the 21st of the drill's table. Coloured by share, white
  // where never asked, plain where the drill asks nothing.
  EXPECT_EQ(CellColour(window->Table, 11), TElementsChart::ShareColour(78));
  EXPECT_EQ(CellColour(window->Table, 19), TElementsChart::ShareColour(0));
  EXPECT_EQ(CellColour(window->Table, 79), TElementsChart::ShareColour(100));
  EXPECT_EQ(CellColour(window->Table, 1), TElementsChart::NotAskedColour.rgb());
  EXPECT_EQ(CellColour(window->Table, 21), TElementsChart::PlainColour.rgb());
  EXPECT_EQ(CellColour(window->Table, 58), TElementsChart::PlainColour.rgb());
  EXPECT_NE(TElementsChart::ShareColour(0), TElementsChart::ShareColour(100));
  EXPECT_EQ(window->lblMissed->text(), "Most missed: Potassium, 2 of 2 wrong; Sodium, 2 of 9 wrong.");

  // The same learner's other row brings the same window, titled as that row shows the name; another
  // learner's gets one of its own. (The main window is not made active again: a Wayland client may
  // not take the focus from another of its windows.)
  Form->LV->setCurrentIndex(Form->LV->model()->index(3, 0));
  Form->mnuElements->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->windowTitle() == "Elements of  ADA "; }, Patience));
  EXPECT_EQ(ElementsWindows().size(), 1);
  Form->LV->setCurrentIndex(Form->LV->model()->index(2, 0));
  Form->mnuElements->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ElementsWindows().size() == 2; }, Patience));
  for (TfrmElements* shown : ElementsWindows()) {
    shown->close();
  }
}

TEST_F(ResultsMenu, TheRunInProgressOffersNoElementsAndNoAnswersFileShowsEveryElementNotAskedYet) {
  Store(DailyRuns("Ada", {10}));
  OpenResults();
  GoToRow(0);
  QTest::keyClick(Form->LV, Qt::Key_E, Qt::ControlModifier);
  TfrmElements* window = WaitForElements();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->lblMissed->text(), "No answers stored yet.");
  EXPECT_EQ(CellColour(window->Table, 11), TElementsChart::NotAskedColour.rgb());
  window->close();
  EXPECT_FALSE(QFile::exists(DataFile("answers.db")));

  // After an answer the run in progress has a row, whose learner has nothing stored.
  Form->btnResults->click();
  Pick(Form->cboESymbol, QString::fromStdString(Quiz().CorrectAnswer));
  Form->btnResults->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form->LV->isVisible(); }, Patience));
  Form->LV->setFocus();
  GoToRow(1);
  EXPECT_FALSE(Form->mnuElements->isEnabled());
}

TEST_F(ResultsMenu, ClassListsEveryLearnerOnceSortsByNumbersAndTellsWhatTheClassMisses) {
  // A run without a name, and a record that stands for no run.
  StoreTwoLearners({{"   ", 3, 10, 45000.5}, {"Ada", 0, 0, 45000.5}});
  OpenResults();
  Form->mnuClass->trigger();
  TfrmClass* window = WaitForWindow<TfrmClass>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Class");
  QTableWidget* list = window->lvLearners;
  const auto row = [list](int at) {
    QStringList cells;
    for (int column = 0; column < list->columnCount(); ++column) {
      cells << (column == 3 ? QStringLiteral("-") : list->item(at, column)->text());
    }
    return cells.join(QLatin1Char('|')).toStdString();
  };
  // Ada's three runs under two spellings, shown as the latest stored it; grace's one.
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_EQ(row(0), "ADA|3|60|-|70.00%|60.00%");
  EXPECT_EQ(row(1), "grace|1|20|-|100.00%|100.00%");
  // By number, not by text: 100.00% above 60.00% only in a numbers' order.
  list->horizontalHeader()->setSortIndicator(5, Qt::DescendingOrder);
  EXPECT_EQ(row(0), "grace|1|20|-|100.00%|100.00%");
  EXPECT_EQ(window->lblMissed->text(), "Most missed: Hydrogen, 5 of 6 wrong; Potassium, 2 of 2 wrong; Sodium, 2 of "
                                       "9 wrong.\n1 run without a name.\n1 damaged record left out.");
  window->close();
}

TEST_F(ResultsMenu, TheExportsSaveDialogWritesTheWholeResultsFileAsCsv) {
  Store({{"J\xFC"
          "rgen",
          9, 10, 45000.5},
         {"\x80uro", 1, 32, 45001.25},
         {"=2+2", 0, 0, std::nan("")},
         {"a\tb\x81", 1, 2, 45000.5}});
  OpenResults();
  const QString csv = Folder.filePath(QStringLiteral("out.csv"));
  {
    const TModalAnswers answers({SaveAs(csv)});
    ChooseExport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers[0].Shown && QFile::exists(csv); }, Patience));
    EXPECT_EQ(answers[0].Caption, "Export results");
  }
  const QByteArray expected = "Date,Name,Correct,Attempted,Percent\r\n"
                              "2023-03-15 12:00:00,J\xC3\xBCrgen,9,10,90.00\r\n"
                              "2023-03-16 06:00:00,\xE2\x82\xACuro,1,32,3.13\r\n"
                              ",'=2+2,0,0,\r\n"
                              // A tab, and a byte Windows-1252 leaves undefined, as U+FFFD.
                              "2023-03-15 12:00:00,a\xEF\xBF\xBD"
                              "b\xEF\xBF\xBD,1,2,50.00\r\n";
  EXPECT_EQ(ReadDataFile("out.csv"), expected);
  // The table of the names' conversion is the one the view shows names with.
  const std::array<std::string, 256> utf8 = files::Utf8OfAnsi();
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(QString::fromStdString(utf8[static_cast<std::size_t>(byte)]),
              platform::FromAnsi(std::string(1, static_cast<char>(byte))))
        << byte;
  }

  // Again over the same file: the dialog asks first, and Yes replaces it.
  Store({{"Ada", 20, 20, 45000.5}});
  {
    const TModalAnswers answers({SaveAs(csv), TModalAnswers::PressKey(Qt::Key_Y)});
    ChooseExport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers[1].Shown && !QApplication::activeModalWidget(); }, Patience))
        << answers[0].Shown << " " << answers[1].Caption.toStdString() << " " << answers[1].Text.toStdString();
  }
  EXPECT_EQ(ReadDataFile("out.csv"), "Date,Name,Correct,Attempted,Percent\r\n2023-03-15 12:00:00,Ada,20,20,100.00\r\n");
}

TEST_F(ResultsMenu, ACancelledOrFailedExportWritesNothing) {
  Store({{"Ada", 9, 10, 45000.5}});
  OpenResults();
  {
    const TModalAnswer cancel(TModalAnswer::PressKey(Qt::Key_Escape));
    ChooseExport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancel->Shown && !QApplication::activeModalWidget(); }, Patience));
  }
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"results.dat"});
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ResultsMenu, AResultsFileDamagedSinceItWasListedIsExportedWholeAndTold) {
  Store({{"Ada", 9, 10, 45000.5}});
  OpenResults();
  Store({{"Ada", 9, 10, 45000.5}}, "tail");
  const QString csv = Folder.filePath(QStringLiteral("out.csv"));
  {
    const TModalAnswers answers({SaveAs(csv), TModalAnswers::PressKey(Qt::Key_Return)});
    ChooseExport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers[1].Shown && !QApplication::activeModalWidget(); }, Patience));
    EXPECT_EQ(answers[1].Text, "Read beyond end of file: the results file ends in part of a record, and every whole "
                               "record before it was exported.");
  }
  EXPECT_EQ(ReadDataFile("out.csv"), "Date,Name,Correct,Attempted,Percent\r\n2023-03-15 12:00:00,Ada,9,10,90.00\r\n");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
