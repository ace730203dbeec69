// What a screen reader says without the focus moving, as Orca hears it: a notice of the status bar
// shown for a moment. Each question as it comes in every way of asking, the results' row as the list
// opens and what a sort did. They run with Qt's accessibility bridge on (tests/reader-bus.sh).

#include "ReaderNotices.h"

#include "windows/ResultsModel.h"

namespace {

class Heard : public HeardFixture {};

TEST_F(Heard, EveryQuestionIsSaidWhereTheFocusStays) {
  Show(Hydrogen);
  // At the start, once the window is active, with the focus on Next.
  EXPECT_TRUE(Said("Select the symbol of the element: Hydrogen"));
  EXPECT_EQ(Focus(), Form->btnNext);

  // Enter on Next: the focus stays there.
  Random->Push({Helium});
  PressKey(Form->btnNext, Qt::Key_Return);
  EXPECT_TRUE(Said("Select the symbol of the element: Helium"));
  EXPECT_EQ(Focus(), Form->btnNext);

  // A change of question type from the keyboard: the focus stays on the radio item.
  Form->radQnType->Button(1)->setFocus();
  Random->Push({Lithium, 0, 1, 3, 4, 0});
  PressKey(Form->radQnType->Button(1), Qt::Key_Right);
  EXPECT_TRUE(Said("Click the symbol of the element: Lithium"));
  EXPECT_EQ(Focus(), Form->radQnType->Button(2));
  // The choices are heard spelled, as drawn.
  EXPECT_EQ(Form->chkA->Caption(), "Li");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->chkA)->text(QAccessible::Name), "capital L, i");

  // A change of test: the symbol shown is spelled.
  Random->Push({Helium, 0, 1, 3, 4, 0});
  Form->radTest->Button(1)->setFocus();
  PressKey(Form->radTest->Button(1), Qt::Key_Left);
  EXPECT_TRUE(Said("Click the name of the element: capital H, e"));

  // The text box takes the focus and is read by the question, which is not said twice.
  const qsizetype before = Notices.size();
  ChooseQuestionType(0, {Lithium});
  EXPECT_EQ(Focus(), Form->txtResponse);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->txtResponse)->text(QAccessible::Name),
            "Type in the name of the element and Press Enter: capital L, i");
  EXPECT_EQ(Notices.size(), before);
}

TEST_F(Heard, TheResultsRowIsSaidAsTheListOpensAndASortSaysWhatItDid) {
  Store({storage::ResultOfRun("Bob", 3, 10, 45000.5), storage::ResultOfRun("Ada", 4, 10, 45001.5)});
  Show(Hydrogen);
  QTest::keyClick(Window.get(), Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form->LV->hasFocus(); }, Patience));
  // The first row is current and selected, so a reader has a row to read.
  EXPECT_EQ(Form->LV->currentIndex().row(), 0);
  EXPECT_TRUE(Form->LV->selectionModel()->isRowSelected(0));
  EXPECT_TRUE(Notices.last().startsWith("Date ")) << Notices.last().toStdString();
  EXPECT_TRUE(Notices.last().contains(", Name Bob, Correct 3, Attempted 10, % 30")) << Notices.last().toStdString();

  const struct {
    Qt::Key Key;
    const char* Said;
  } moves[] = {{Qt::Key_Space, "sorted by Date, newest first"},
               {Qt::Key_Space, "sorted by Date, oldest first"},
               {Qt::Key_Right, nullptr},
               {Qt::Key_Return, "sorted by Name, A to Z"},
               {Qt::Key_Space, "sorted by Name, Z to A"}};
  for (const auto& move : moves) {
    PressKey(Form->LV, move.Key);
    if (move.Said) {
      EXPECT_TRUE(Said(move.Said)) << move.Said;
    }
  }
  EXPECT_EQ(Window->ResultRows().Text(0, TResultsModel::colName), "Bob");
}

} // namespace
