// The report list view, as the main window's results show it: the keyboard that chooses a column and
// clicks its header, Home and End in the current column, and the selected row kept selected and in view
// when the rows are sorted.

#include "MainWindowFixture.h"
#include "StoredResults.h"

namespace {

class ListView : public MainWindowFixture {};

TEST_F(ListView, TheKeyboardChoosesAColumnAndClicksItsHeader) {
  Store({Ada, grace, Gra});
  Show(Hydrogen);
  ToggleResults();
  Form->LV->setFocus();
  // Into the list at its first cell, right to Correct: Space clicks its header, Enter again.
  QTest::keyClick(Form->LV, Qt::Key_Down);
  QTest::keyClick(Form->LV, Qt::Key_Up);
  QTest::keyClick(Form->LV, Qt::Key_Right);
  QTest::keyClick(Form->LV, Qt::Key_Right);
  QTest::keyClick(Form->LV, Qt::Key_Space);
  EXPECT_EQ(Form->LV->Tag(), 3);
  EXPECT_EQ(Column(1), QStringList({"grace", "Gra", "Ada"}));
  // The current cell, Ada's, moves with its row, and stays selected.
  EXPECT_EQ(Form->LV->currentIndex(), Form->LV->model()->index(2, 2));
  EXPECT_EQ(Form->LV->selectionModel()->selectedRows(), QModelIndexList({Form->LV->model()->index(2, 0)}));
  QTest::keyClick(Form->LV, Qt::Key_Return);
  EXPECT_EQ(Form->LV->Tag(), -3);
  EXPECT_EQ(Column(1), QStringList({"Ada", "Gra", "grace"}));
  QTest::keyClick(Form->LV, Qt::Key_Left);
  QTest::keyClick(Form->LV, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Form->LV->Tag(), 2);
  EXPECT_EQ(Column(1), QStringList({"Ada", "Gra", "grace"}));
}

TEST_F(ListView, HomeAndEndGoToTheFirstAndTheLastRowInTheirColumn) {
  Store({Ada, grace, Gra});
  Show(Hydrogen);
  ToggleResults();
  Form->LV->setFocus();
  QTest::keyClick(Form->LV, Qt::Key_Down);
  QTest::keyClick(Form->LV, Qt::Key_Right);
  QTest::keyClick(Form->LV, Qt::Key_End);
  EXPECT_EQ(Form->LV->currentIndex(), Form->LV->model()->index(2, 1));
  EXPECT_EQ(Form->LV->selectionModel()->selectedRows(), QModelIndexList({Form->LV->model()->index(2, 0)}));
  QTest::keyClick(Form->LV, Qt::Key_Home);
  EXPECT_EQ(Form->LV->currentIndex(), Form->LV->model()->index(0, 1));
  EXPECT_EQ(Form->LV->selectionModel()->selectedRows(), QModelIndexList({Form->LV->model()->index(0, 0)}));
}

TEST_F(ListView, ASortKeepsTheSelectedRowSelectedAndInView) {
  // More rows than the view shows; the first one stored has the fewest right answers.
  std::vector<storage::TResultRec> records;
  for (int i = 0; i < 200; ++i) {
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
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), expectedRow);
    EXPECT_EQ(Window->ResultRows().Text(expectedRow, 1), "R0");
    EXPECT_EQ(Form->LV->currentIndex().row(), expectedRow);
    EXPECT_TRUE(Form->LV->viewport()->rect().contains(Form->LV->visualRect(selected[0]))) << expectedRow;
  }
}

} // namespace
