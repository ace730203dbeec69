// The results view: stored results and the run in progress in place of the quiz panel, sorted by
// header clicks that alternate per column, and a damaged or refused file.

#include "MainWindowFixture.h"

#include "platform/application/AnsiText.h"
#include "storage/ResultsFile.h"

#include <QHeaderView>

#include <clocale>
#include <cmath>
#include <string>

namespace {

// Drives the results view through the real main window with simulated clicks and keys, then
// compares the rows as text with what was stored or answered. Records go into the results file
// before the window is shown, because opening the view is what reads them. The button both opens
// and closes the view, so a test that toggles twice forces a fresh fill. Texts are read from the
// model row by row, so they come in the current sort order. The last test fills a model directly,
// without a window.
class ResultsView : public MainWindowFixture {
protected:
  void ToggleResults() { QTest::mouseClick(Form->btnResults, Qt::LeftButton); }

  // Aims at the middle of the column's header section, away from the edges where a press would
  // start a resize. The position is in viewport coordinates, so the section's centre must be
  // scrolled into view for the click to land.
  void ClickHeader(int column) {
    QHeaderView* header = Form->LV->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }

  QStringList Column(int column) const {
    QStringList texts;
    for (int row = 0; row < Window->ResultRows().rowCount(); ++row) {
      texts << Window->ResultRows().Text(row, column);
    }
    return texts;
  }

  // The list and the quiz panel must exclude each other, with the button matching the list. The
  // cursor check holds in both states: an override cursor left set after a fill or a sort fails
  // here.
  void ExpectViewOpen(bool open) const {
    EXPECT_EQ(Form->btnResults->isChecked(), open);
    EXPECT_EQ(Form->LV->isVisible(), open);
    EXPECT_EQ(Form->pnlMain->isVisible(), !open);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
};

// 2023-03-15 12:00, 2023-03-16 06:00, 2020-06-18 at midnight.
const storage::TResultRec Ada{"Ada", 9, 10, 45000.5};
const storage::TResultRec grace{"grace", 20, 20, 45001.25};
// Second by right answers, yet last of the three by percentage: 19 of 200 is 9.50. Its day number
// has no fraction, so its date text carries no time.
const storage::TResultRec Gra{"Gra", 19, 200, 44000.0};

// Builds the expected date text in the current default locale, so it follows a test that changes
// that locale. A default QTime is invalid and means no time part; a valid midnight passed in would
// still add 00:00:00.
QString DateText(int year, int month, int day, const QTime& time = {}) {
  const QLocale locale;
  const QString date = locale.toString(QDate(year, month, day), QLocale::ShortFormat);
  return time.isValid() ? date + ' ' + locale.toString(time, QStringLiteral("HH:mm:ss")) : date;
}

TEST_F(ResultsView, NothingStoredAndNothingAnsweredIsAnEmptyList) {
  Show(Hydrogen);
  ToggleResults();
  ExpectViewOpen(true);
  EXPECT_EQ(Window->ResultRows().rowCount(), 0);
  // The hint must come from the list even when there is no row under the mouse.
  QTest::mouseMove(Form->LV->viewport(), QPoint(20, 20));
  EXPECT_EQ(HintLine(), "Click the Title to Sort");
  ToggleResults();
  ExpectViewOpen(false);
}

TEST_F(ResultsView, TheRunInProgressIsYouWithItsFullCounts) {
  Show(Helium);
  AnswerRight(2);
  Next({Helium});
  // A wrong answer for helium, so the run stands at 2 right of 3 asked: 66.67 percent.
  Pick(Form->cboESymbol, "H");
  // The row takes its time from the clock during the toggle. Times taken before and after it are
  // both accepted, so a second that ticks over in between does not fail the test.
  const QDateTime before = QDateTime::currentDateTime();
  ToggleResults();
  ASSERT_EQ(Window->ResultRows().rowCount(), 1);
  EXPECT_EQ(Column(1), QStringList{"You"});
  EXPECT_EQ(Column(2), QStringList{"2"});
  EXPECT_EQ(Column(3), QStringList{"3"});
  EXPECT_EQ(Column(4), QStringList{"66" + QLocale().decimalPoint() + "67"});
  const QDateTime after = QDateTime::currentDateTime();
  const QStringList date = Column(0);
  EXPECT_TRUE(date[0] == DateText(before.date().year(), before.date().month(), before.date().day(), before.time()) ||
              date[0] == DateText(after.date().year(), after.date().month(), after.date().day(), after.time()))
      << date[0].toStdString();
}

TEST_F(ResultsView, StoredRowsComeInFileOrderWithTheirTexts) {
  Store({Ada, grace, Gra});
  Show(Hydrogen);
  ToggleResults();
  EXPECT_EQ(Column(0), QStringList({DateText(2023, 3, 15, QTime(12, 0)), DateText(2023, 3, 16, QTime(6, 0)),
                                    DateText(2020, 6, 18)}));
  EXPECT_EQ(Column(1), QStringList({"Ada", "grace", "Gra"}));
  EXPECT_EQ(Column(2), QStringList({"9", "20", "19"}));
  EXPECT_EQ(Column(3), QStringList({"10", "20", "200"}));
  const QString point = QLocale().decimalPoint();
  EXPECT_EQ(Column(4), QStringList({"90" + point + "00", "100" + point + "00", "9" + point + "50"}));

  // The row under the mouse is highlighted, under a hand.
  QWidget* rows = Form->LV->viewport();
  // Two pixels below the top edge of the second row, hence inside it.
  QTest::mouseMove(rows, QPoint(30, Form->LV->rowViewportPosition(1) + 2));
  EXPECT_EQ(Form->LV->HoverRow(), 1);
  EXPECT_EQ(rows->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ResultsView, TextsFollowTheLocale) {
  // Both locales a German learner brings: Qt's and the C library's, which Qt sets from the same
  // environment at start.
  struct TLocaleGuard {
    // With a null locale setlocale only queries. The name is copied into a string because a later
    // setlocale call may overwrite the buffer it returned.
    TLocaleGuard() : Saved(std::setlocale(LC_ALL, nullptr)) {
      QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
      // Kept as a flag and asserted in the test body, since a GoogleTest ASSERT returns from its
      // function and cannot be used in a constructor.
      Found = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Runs on an early return from a failed ASSERT too, so the German locale does not leak into
    // later tests.
    ~TLocaleGuard() {
      QLocale::setDefault(QLocale::c());
      std::setlocale(LC_ALL, Saved.c_str());
    }
    std::string Saved;
    bool Found = false;
  } german;
  ASSERT_TRUE(german.Found) << "de_DE.UTF-8 is missing: scripts/install-deps generates it";
  // The percentages test rounding: 1 of 32 is 3.125, shown as 3,13 where rounding half to even
  // would give 3,12, and 3 of 4000 is 0.075, shown as 0,08.
  Store({Ada, {"Bo", 1, 8, 44000.0}, {"Cy", 1, 32, 44000.5}, {"Di", 3, 4000, 44001.0}});
  Show(Hydrogen);
  const struct {
    int Position;
    // Positions are hundredths of a tenth: 105 is 0.105 s, and its half rounds up to 0,11.
    const char* Hint;
  } hints[] = {{450, "Flash Interval: 0,45 s"}, {105, "Flash Interval: 0,11 s"}, {125, "Flash Interval: 0,13 s"}};
  for (const auto& hint : hints) {
    Form->trkFlash->setValue(hint.Position);
    EXPECT_EQ(platform::HintOf(Form->trkFlash), hint.Hint);
  }
  ToggleResults();
  EXPECT_EQ(Column(0), QStringList({"15.03.23 12:00:00", "18.06.20", "18.06.20 12:00:00", "19.06.20"}));
  EXPECT_EQ(Column(4), QStringList({"90,00", "12,50", "3,13", "0,08"}));
  ClickHeader(0);
  EXPECT_EQ(Column(1), QStringList({"Ada", "Di", "Cy", "Bo"}));
  // The percentage sorts by the number its text shows.
  ClickHeader(4);
  EXPECT_EQ(Column(4), QStringList({"90,00", "12,50", "3,13", "0,08"}));
  ClickHeader(4);
  EXPECT_EQ(Column(4), QStringList({"0,08", "3,13", "12,50", "90,00"}));
}

TEST_F(ResultsView, HeaderClicksSortAndAlternatePerColumn) {
  // Ad shares Ada's day but is six hours earlier, so the date sort must compare times as well. 10
  // of 65535, the largest sixteen-bit count, is 0.015 percent and shows as 0.02.
  Store({Ada, grace, Gra, {"Ad", 10, 65535, 45000.25}});
  Show(Hydrogen);
  ToggleResults();
  const struct {
    int Column;
    QStringList Names;
  } clicks[] = {
      {0, {"grace", "Ada", "Ad", "Gra"}}, // newest first
      {0, {"Gra", "Ad", "Ada", "grace"}}, // oldest first
      {0, {"grace", "Ada", "Ad", "Gra"}}, // and newest again
      {1, {"Ad", "Ada", "Gra", "grace"}}, // A to Z at once, a name that begins another first
      {1, {"grace", "Gra", "Ada", "Ad"}}, {2, {"grace", "Gra", "Ad", "Ada"}}, // 20, 19, 10, 9: numbers, not texts
      {3, {"Ad", "Gra", "grace", "Ada"}},                                     // 65535 first
      {4, {"grace", "Ada", "Gra", "Ad"}},                                     // 100.00, 90.00, 9.50, 0.02
      {4, {"Ad", "Gra", "Ada", "grace"}},
  };
  // The clicks build on one another: a column's direction depends on how often it was clicked
  // before, so the entries cannot be reordered freely.
  for (const auto& click : clicks) {
    ClickHeader(click.Column);
    EXPECT_EQ(Column(1), click.Names) << "column " << click.Column << ", tag " << Form->LV->Tag();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  // The tag is the column counted from one, negative after the column's second click: column 4
  // clicked twice gives -5. A positive tag means the column's first direction, which is highest
  // first for numbers but A to Z for names.
  EXPECT_EQ(Form->LV->Tag(), -5);
}

TEST_F(ResultsView, TheKeyboardChoosesAColumnAndClicksItsHeader) {
  Store({Ada, grace, Gra});
  Show(Hydrogen);
  ToggleResults();
  Form->LV->setFocus();
  // Into the list at its first cell, right to Correct: Space clicks its header, Enter again.
  QTest::keyClick(Form->LV, Qt::Key_Down);
  // Leaves the current cell in the first row whether Down landed on the first or the second.
  QTest::keyClick(Form->LV, Qt::Key_Up);
  QTest::keyClick(Form->LV, Qt::Key_Right);
  QTest::keyClick(Form->LV, Qt::Key_Right);
  QTest::keyClick(Form->LV, Qt::Key_Space);
  EXPECT_EQ(Form->LV->Tag(), 3);
  EXPECT_EQ(Column(1), QStringList({"grace", "Gra", "Ada"}));
  // The current cell, Ada's, moves with its row, and stays selected.
  EXPECT_EQ(Form->LV->currentIndex(), Form->LV->model()->index(2, 2));
  // selectedRows lists a row only when all its cells are selected, and names it by its cell in
  // column 0.
  EXPECT_EQ(Form->LV->selectionModel()->selectedRows(), QModelIndexList({Form->LV->model()->index(2, 0)}));
  QTest::keyClick(Form->LV, Qt::Key_Return);
  EXPECT_EQ(Form->LV->Tag(), -3);
  EXPECT_EQ(Column(1), QStringList({"Ada", "Gra", "grace"}));
  QTest::keyClick(Form->LV, Qt::Key_Left);
  // The keypad's Enter is a different key code from Return and must work as well.
  QTest::keyClick(Form->LV, Qt::Key_Enter, Qt::KeypadModifier);
  // The names already stood in this order after the last sort, so the tag is what proves that the
  // click was taken.
  EXPECT_EQ(Form->LV->Tag(), 2);
  EXPECT_EQ(Column(1), QStringList({"Ada", "Gra", "grace"}));
}

TEST_F(ResultsView, HomeAndEndGoToTheFirstAndTheLastRowInTheirColumn) {
  Store({Ada, grace, Gra});
  Show(Hydrogen);
  ToggleResults();
  Form->LV->setFocus();
  QTest::keyClick(Form->LV, Qt::Key_Down);
  QTest::keyClick(Form->LV, Qt::Key_Right);
  QTest::keyClick(Form->LV, Qt::Key_End);
  // Home and End change the row and keep the column, where a plain QTableView would move along the
  // row.
  EXPECT_EQ(Form->LV->currentIndex(), Form->LV->model()->index(2, 1));
  EXPECT_EQ(Form->LV->selectionModel()->selectedRows(), QModelIndexList({Form->LV->model()->index(2, 0)}));
  QTest::keyClick(Form->LV, Qt::Key_Home);
  EXPECT_EQ(Form->LV->currentIndex(), Form->LV->model()->index(0, 1));
  EXPECT_EQ(Form->LV->selectionModel()->selectedRows(), QModelIndexList({Form->LV->model()->index(0, 0)}));
}

TEST_F(ResultsView, ARefillShowsFileOrderAndTheColumnGoesOnAlternating) {
  Store({Ada, grace, Gra});
  Show(Hydrogen);
  ToggleResults();
  ClickHeader(0);
  EXPECT_EQ(Column(1), QStringList({"grace", "Ada", "Gra"}));
  ToggleResults();
  ToggleResults();
  EXPECT_EQ(Column(1), QStringList({"Ada", "grace", "Gra"}));
  ClickHeader(0);
  // Oldest first, the second direction of the date column: the refill reset the row order but not
  // the alternation. A reset would give grace, Ada, Gra again.
  EXPECT_EQ(Column(1), QStringList({"Gra", "Ada", "grace"}));
}

TEST_F(ResultsView, ASortKeepsTheSelectedRowSelectedAndInView) {
  // More rows than the view shows; the first one stored has the fewest right answers.
  std::vector<storage::TResultRec> records;
  for (int i = 0; i < 200; ++i) {
    // Names run from R0 to R199, and each record has as many right answers as its number, so
    // sorting by Correct moves R0 from one end to the other.
    records.push_back({std::to_string(i).insert(0, 1, 'R'), static_cast<std::uint16_t>(i), 200, 45000.0 + i});
  }
  Store(records);
  Show(Hydrogen);
  ToggleResults();
  QTest::mouseClick(Form->LV->viewport(), Qt::LeftButton, {}, QPoint(30, Form->LV->rowViewportPosition(0) + 2));
  // Correct, highest first, puts it last; lowest first puts it back on top.
  for (const int expectedRow : {199, 0}) {
    ClickHeader(2);
    const QModelIndexList selected = Form->LV->selectionModel()->selectedRows();
    // Stops the test here when nothing is selected, as the next lines index the first entry.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), expectedRow);
    EXPECT_EQ(Window->ResultRows().Text(expectedRow, 1), "R0");
    EXPECT_EQ(Form->LV->currentIndex().row(), expectedRow);
    // The whole cell must lie inside the viewport, so the view has to scroll along when the row
    // jumps between top and bottom.
    EXPECT_TRUE(Form->LV->viewport()->rect().contains(Form->LV->visualRect(selected[0]))) << expectedRow;
  }
}

TEST_F(ResultsView, NamesDifferingOnlyInCaseAreEqualAndKeepTheirOrder) {
  Store({{"bob", 1, 1, 1}, {"BOB", 2, 2, 2}, {"Al", 3, 3, 3}, {"Bob", 4, 4, 4}});
  Show(Hydrogen);
  ToggleResults();
  ClickHeader(1);
  // A comparison that minded case would put BOB and Bob before bob; a sort that was not stable
  // could mix the three.
  EXPECT_EQ(Column(1), QStringList({"Al", "bob", "BOB", "Bob"}));
}

TEST_F(ResultsView, OddRecordsShowWithoutNumbersThatAreNot) {
  storage::TResultBytes longName = storage::EncodeResult({"ABCDEFGHIJKLMNOPQRST", 5, 5, 45000});
  // The first byte holds the name's length. 255 claims more than the twenty letters stored, and
  // the name shown must still end after them.
  longName[0] = 255;
  QByteArray tail(reinterpret_cast<const char*>(longName.data()), static_cast<qsizetype>(longName.size()));
  // No answers at all, a day that is not a number and a day far beyond the calendar: the cell that
  // cannot be worked out stays empty.
  Store({{"Zero", 0, 0, 45000.5}, {"Lost", 3, 4, std::nan("")}, {"Far", 3, 4, 1e300}}, tail);
  Show(Hydrogen);
  ToggleResults();
  EXPECT_EQ(Column(1), QStringList({"Zero", "Lost", "Far", "ABCDEFGHIJKLMNOPQRST"}));
  EXPECT_EQ(Column(4)[0], "");
  EXPECT_EQ(Column(0)[1], "");
  EXPECT_EQ(Column(0)[2], "");
  ClickHeader(4);
  EXPECT_EQ(Column(1).back(), "Zero");
  ClickHeader(0);
  // Rows without a date come last even with newest first, and keep the order they had before the
  // click.
  EXPECT_EQ(Column(1).mid(2), QStringList({"Lost", "Far"}));
}

TEST_F(ResultsView, ADamagedFileKeepsTheRowsReadAndTheButtonDown) {
  // A length byte and two letters, too short for a record. The literal is split because the
  // letters a and b are hex digits and would join the escape.
  Store({Ada}, QByteArray("\x02"
                          "ab",
                          3));
  Show(Helium);
  AnswerRight(1);
  // Set up before the click, because the message box is modal and the click does not return until
  // it is answered.
  const TModalAnswer error(TModalAnswer::PressKey(Qt::Key_Return));
  ToggleResults();
  EXPECT_EQ(error->Text, "Read beyond end of file.");
  EXPECT_EQ(error->Icon, QMessageBox::Critical);
  // The run in progress has an answer but no row here: the failed read ends the fill before it is
  // added.
  EXPECT_EQ(Column(1), QStringList{"Ada"});
  EXPECT_TRUE(Form->btnResults->isChecked());
  EXPECT_FALSE(Form->LV->isVisible());
  EXPECT_TRUE(Form->pnlMain->isVisible());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // The button stayed down, so this click only releases it.
  ToggleResults();
  ExpectViewOpen(false);
}

TEST_F(ResultsView, ANewQuestionClosesTheView) {
  Store({Ada});
  Show(Hydrogen);
  ToggleResults();
  ExpectViewOpen(true);
  Next({Helium});
  ExpectViewOpen(false);
}

TEST_F(ResultsView, UnwritableResultsAreReportedAndTheLearnerMayStillGo) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "runs as an ordinary user: root ignores permission bits";
  }
  Store({Ada});
  // Reading is still allowed, yet opening the view is expected to report the refusal.
  ASSERT_TRUE(QFile::setPermissions(DataFile("results.dat"), QFile::ReadOwner));
  Show(Helium);
  {
    const TModalAnswer error(TModalAnswer::PressKey(Qt::Key_Return));
    ToggleResults();
    EXPECT_EQ(error->Text, "File access denied.");
  }
  ToggleResults();
  AnswerRight(20);
  // Accepts the name dialog as it stands, without typing anything.
  const auto name = [](QWidget* dialog) { QTest::keyClick(dialog->focusWidget(), Qt::Key_Return); };
  {
    // The first failure keeps the window, so the learner can mend the cause and quit again.
    const TModalAnswers dialogs({name, TModalAnswers::PressKey(Qt::Key_Return)});
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(dialogs[1].Text, "File access denied.");
  }
  {
    // The second lets the learner go.
    const TModalAnswers dialogs({name, TModalAnswers::PressKey(Qt::Key_Return)});
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(dialogs[1].Text, "File access denied.");
  }
  // One record takes 36 bytes, so only Ada's is there and neither failed close added anything.
  EXPECT_EQ(ReadDataFile("results.dat").size(), 36);
}

TEST_F(ResultsView, AMendedCauseStoresTheResultOnTheNextClose) {
  // A folder in the file's place cannot be written; once it is gone, the result goes in.
  ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("results.dat")));
  Show(Helium);
  AnswerRight(20);
  const auto name = [](QWidget* dialog) {
    QTest::keyClicks(dialog->focusWidget(), QStringLiteral("Bo"));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  };
  {
    const TModalAnswers dialogs({name, TModalAnswers::PressKey(Qt::Key_Return)});
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(dialogs[1].Text, "File access denied.");
  }
  // Removing a folder works only when it is empty, so this also shows that the failed close left
  // nothing inside.
  ASSERT_TRUE(QDir(Folder.path()).rmdir(QStringLiteral("results.dat")));
  {
    const TModalAnswers dialogs({name});
    // The name is asked for again and no error follows, so one answer is enough.
    EXPECT_TRUE(Window->close());
  }
  EXPECT_EQ(ReadDataFile("results.dat").left(3), QByteArray("\x02"
                                                            "Bo"));
}

TEST(ResultRows, TheRunInProgressKeepsCountsBeyondSixteenBits) {
  TResultsModel model;
  {
    // The block ends the refill before the model's texts are read.
    TResultsModel::TRefill refill(model);
    refill.Add({"One", 1, 32, 45000});
    // Both counts exceed 65535. Cut to sixteen bits they would read 4464 and 14464; kept whole
    // they give 87.50 percent.
    refill.AddRunInProgress(70'000, 80'000, QDateTime(QDate(2026, 12, 20), QTime(9, 30, 15)));
  }
  EXPECT_EQ(model.Text(1, 1), "You");
  EXPECT_EQ(model.Text(1, 2), "70000");
  EXPECT_EQ(model.Text(1, 3), "80000");
  EXPECT_EQ(model.Text(1, 4), "87" + QLocale().decimalPoint() + "50");
  EXPECT_EQ(model.Text(1, 0), DateText(2026, 12, 20, QTime(9, 30, 15)));
  EXPECT_EQ(model.Text(0, 4), "3" + QLocale().decimalPoint() + "13");
  EXPECT_TRUE(model.IsRunInProgress(1));
  EXPECT_FALSE(model.IsRunInProgress(0));
}

} // namespace
