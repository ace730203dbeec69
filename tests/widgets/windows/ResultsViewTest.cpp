// The main window's results panel: stored results and the run in progress in place of the question
// panel, opened by the button or its key and closed by a new question, sorted by header clicks that
// alternate per column, and a damaged file.

#include "MainWindowFixture.h"
#include "StoredResults.h"

#include <QDateTime>
#include <QHeaderView>
#include <QScrollBar>

namespace {

class ResultsView : public MainWindowFixture {};

TEST_F(ResultsView, NothingStoredAndNothingAnsweredIsAnEmptyList) {
  Show(Hydrogen);
  ToggleResults();
  ExpectViewOpen(true);
  EXPECT_EQ(Window->ResultRows().rowCount(), 0);
  QTest::mouseMove(Form->LV->viewport(), QPoint(20, 20));
  EXPECT_EQ(HintLine(), "Click the Title to Sort");
  ToggleResults();
  ExpectViewOpen(false);
}

TEST_F(ResultsView, TheRunInProgressIsYouWithItsFullCounts) {
  Show(Helium);
  AnswerRight(2);
  Next({Helium});
  Pick(Form->cboESymbol, "H");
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

TEST_F(ResultsView, HeaderClicksSortAndAlternatePerColumn) {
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
  QHeaderView* header = Form->LV->horizontalHeader();
  EXPECT_FALSE(header->isSortIndicatorShown());
  for (const auto& click : clicks) {
    ClickHeader(click.Column);
    EXPECT_EQ(Column(1), click.Names) << "column " << click.Column << ", tag " << Form->LV->Tag();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The header marks the column, and whether it reads from the least up.
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), click.Column);
    EXPECT_EQ(header->sortIndicatorOrder(),
              (click.Column == 1) == (Form->LV->Tag() > 0) ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  EXPECT_EQ(Form->LV->Tag(), -5);
  // From the keyboard too: Left and Right choose the column, Space sorts by it.
  Form->LV->setFocus();
  Form->LV->setCurrentIndex(Form->LV->model()->index(0, 0));
  QTest::keyClick(Form->LV, Qt::Key_Right);
  QTest::keyClick(Form->LV, Qt::Key_Right);
  QTest::keyClick(Form->LV, Qt::Key_Space);
  EXPECT_EQ(header->sortIndicatorSection(), 2);
  // Filled again, the rows are in the file's order, which no column marks.
  ToggleResults();
  ToggleResults();
  EXPECT_FALSE(header->isSortIndicatorShown());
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
  EXPECT_EQ(Column(1), QStringList({"Gra", "Ada", "grace"}));
}

TEST_F(ResultsView, NamesDifferingOnlyInCaseAreEqualAndKeepTheirOrder) {
  Store({{"bob", 1, 1, 1}, {"BOB", 2, 2, 2}, {"Al", 3, 3, 3}, {"Bob", 4, 4, 4}});
  Show(Hydrogen);
  ToggleResults();
  ClickHeader(1);
  EXPECT_EQ(Column(1), QStringList({"Al", "bob", "BOB", "Bob"}));
}

TEST_F(ResultsView, ADamagedFileKeepsTheRowsReadAndTheButtonDown) {
  Store({Ada}, QByteArray("\x02"
                          "ab",
                          3));
  Show(Helium);
  AnswerRight(1);
  const TModalAnswer error(TModalAnswer::PressKey(Qt::Key_Return));
  ToggleResults();
  EXPECT_EQ(error->Text, "Read beyond end of file.");
  EXPECT_EQ(error->Icon, QMessageBox::Critical);
  EXPECT_EQ(Column(1), QStringList{"Ada"});
  EXPECT_TRUE(Form->btnResults->isChecked());
  EXPECT_FALSE(Form->LV->isVisible());
  EXPECT_TRUE(Form->pnlMain->isVisible());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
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

TEST_F(ResultsView, AltROpensTheResultsIntoTheListAndClosesThemBackToNext) {
  ShowActive();
  EXPECT_EQ(KeyOf(Form->btnResults), "Alt+R");
  // At once, as a click opens it, not after a button's pressed look has been shown for a while.
  QTest::keyClick(Window.get(), Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(Form->LV->isVisible());
  EXPECT_TRUE(Form->btnResults->isChecked());
  EXPECT_FALSE(Form->pnlMain->isVisible());
  EXPECT_EQ(Focus(), Form->LV);

  QTest::keyClick(Window.get(), Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(Form->pnlMain->isVisible());
  EXPECT_FALSE(Form->LV->isVisible());
  EXPECT_EQ(Focus(), Form->btnNext);

  // The mouse leaves the focus where it was, as before.
  QTest::mouseClick(Form->btnResults, Qt::LeftButton);
  EXPECT_TRUE(Form->LV->isVisible());
  EXPECT_EQ(Focus(), Form->btnNext);
}

TEST_F(ResultsView, TabLeavesTheListAndEscapeGoesBackToTheQuestion) {
  Store({{"Ada", 9, 10, 45000.5}, {"Bo", 1, 10, 45000.6}});
  ShowActive();
  QTest::keyClick(Window.get(), Qt::Key_R, Qt::AltModifier);
  ASSERT_EQ(Focus(), Form->LV);
  // Tab and Shift+Tab go on to the window's next and last controls, not through the cells.
  QTest::keyClick(Form->LV, Qt::Key_Tab);
  EXPECT_NE(Focus(), Form->LV);
  EXPECT_TRUE(Form->LV->isVisible());
  Form->LV->setFocus();
  QTest::keyClick(Form->LV, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_NE(Focus(), Form->LV);
  // Escape closes the view as Alt+R does: the question is back, and Next has the focus.
  Form->LV->setFocus();
  QTest::keyClick(Form->LV, Qt::Key_Escape);
  EXPECT_FALSE(Form->LV->isVisible());
  EXPECT_FALSE(Form->btnResults->isChecked());
  EXPECT_TRUE(Form->pnlMain->isVisible());
  EXPECT_EQ(Focus(), Form->btnNext);
}

TEST_F(ResultsView, TheColumnsFillTheListAndThePercentStaysClearOfTheScrollBar) {
  std::vector<storage::TResultRec> many;
  for (int run = 0; run < 31; ++run) {
    many.push_back({"Ada", 9, 10, 45000.5 + run});
  }
  Store(many);
  ShowActive();
  ToggleResults();
  QHeaderView* header = Form->LV->horizontalHeader();
  const auto filled = [&] {
    return header->sectionViewportPosition(4) + header->sectionSize(4) == Form->LV->viewport()->width();
  };
  // Many rows: a scroll bar for them, none across, and "%" whole beside it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form->LV->verticalScrollBar()->isVisible(); }, Patience));
  EXPECT_FALSE(Form->LV->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(filled());
  // Widened, the columns still fill it.
  Window->resize(Window->width() + 200, Window->height());
  ASSERT_TRUE(QTest::qWaitFor(filled, Patience));
  EXPECT_GT(header->sectionSize(1), 200);
}

} // namespace
