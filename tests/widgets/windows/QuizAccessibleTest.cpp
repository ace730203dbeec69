// What a screen reader is told of the drill through Qt's accessibility: every control on show named,
// with its role and its hint as its description, the pictures that say nothing left out, the answer
// controls named by the question, symbols spelled, the keys in the descriptions, and the verdict with
// the score in Next's description by the time Next takes the focus, which is when a reader speaks it.
// With Qt's accessibility bridge on (tests/reader-bus.sh), what it says without the focus moving: each
// question as it comes in every way of asking, and the results' row as the list opens and what a sort
// did.

#include "ReaderNotices.h"
#include "ReaderTree.h"

#include "windows/ResultsModel.h"

#include <functional>

namespace {

class QuizAccessible : public MainWindowFixture {
protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Form->btnNext->installEventFilter(&Hearing);
  }

  // What Next says each time it takes the focus.
  class THearing final : public QObject {
  public:
    QStringList Heard;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::FocusIn) {
        Heard << Description(watched);
      }
      return false;
    }
  } Hearing;

  // Answers with the given move and checks that Next took the focus saying the verdict.
  void ExpectVerdict(const std::function<void()>& answer, const QString& verdict) {
    const qsizetype before = Hearing.Heard.size();
    answer();
    const QStringList heard = Hearing.Heard.mid(before);
    ASSERT_FALSE(heard.isEmpty()) << "Next never took the focus";
    for (const QString& said : heard) {
      EXPECT_EQ(said, verdict);
    }
    EXPECT_EQ(Focus(), Form->btnNext);
    EXPECT_EQ(Name(Form->btnNext), "Next Question");
  }
};

TEST_F(QuizAccessible, EveryControlHasANameARoleAndItsHintAsDescription) {
  Show(Hydrogen);
  const struct {
    QWidget* Control;
    QAccessible::Role Role;
    const char* Name;
    const char* Description;
  } cases[] = {
      {Form->radTest, QAccessible::Grouping, "Test", "Ask Questions about Names or Symbols"},
      {Form->radTest->Button(0), QAccessible::RadioButton, "Names", "Ask Questions about Names or Symbols"},
      {Form->radQnType, QAccessible::Grouping, "Question Type", "Set the way questions are asked"},
      {Form->radQnType->Button(2), QAccessible::RadioButton, "Multichoice", "Set the way questions are asked"},
      {Form->cboESymbol, QAccessible::ComboBox, "Select the symbol of the element: Hydrogen", ""},
      {Form->btnNext, QAccessible::Button, "Next Question",
       "Next Question. Alt+R shows the results, Alt+I tells about the program."},
      {Form->chkTarvin, QAccessible::CheckBox, "Tarvin", "Show or Hide the Tarvin graphic"},
      {Form->chkFlash, QAccessible::CheckBox, "Flash Effect", "Flash when the Correct Answer is chosen"},
      {Form->trkFlash, QAccessible::Slider, "Flash Interval", ""},
      {Form->btnResults, QAccessible::CheckBox, "Results", "Results (Alt+R)"},
      {Form->btnInfo, QAccessible::Button, "Version and Contact Information",
       "Version and Contact Information (Alt+I)"},
      {Form->LV, QAccessible::Table, "Results",
       "Click the Title to Sort. From the keyboard: Left and Right choose a column, Space sorts by it; the Menu key "
       "opens the row's menu, Ctrl+P the learner's progress, Ctrl+E the learner's elements; Escape or Alt+R goes "
       "back to the question"},
      {Form->imgTick, QAccessible::Graphic, "You got it Right!", "You got it Right!"},
      {Form->lblAnswer, QAccessible::StaticText, "", "Answer"},
      {Form->sBar, QAccessible::StatusBar, "None attempted", ""},
  };
  for (const auto& c : cases) {
    const std::string control = c.Control->objectName().toStdString() + " " + c.Name;
    EXPECT_EQ(Reader(c.Control)->role(), c.Role) << control;
    EXPECT_EQ(Name(c.Control), c.Name) << control;
    EXPECT_EQ(Description(c.Control), c.Description) << control;
  }
  ExpectEveryControlNamed(Window.get(), 20);
  // The mascot says nothing and is left out; the tick tells a right answer and stays in.
  EXPECT_FALSE(InTree(Form->imgTarvin));
  EXPECT_TRUE(InTree(Form->imgTick));
  // A panel is not a window frame to a reader.
  EXPECT_EQ(Reader(Form->pnlMain)->role(), QAccessible::Pane);
  // The status bar is named by the score and does not read it a second time as its child.
  QAccessibleInterface* bar = Reader(Form->sBar);
  for (int index = 0; index < bar->childCount(); ++index) {
    EXPECT_NE(bar->child(index)->text(QAccessible::Name), "None attempted") << index;
  }

  // The flash interval's hint follows the track bar, and its description with it.
  Form->trkFlash->setValue(450);
  EXPECT_EQ(Description(Form->trkFlash), "Flash Interval: 0.45 s");
}

TEST_F(QuizAccessible, AnswerControlsAreNamedByTheQuestionAndNextSaysTheVerdict) {
  Show(Hydrogen);
  // A learner picks from the list that has the focus, by mouse or keys. A pick names the list no
  // differently: its item is its value.
  Form->cboESymbol->setFocus();
  ExpectVerdict([&] { Pick(Form->cboESymbol, "He"); }, "Wrong. The answer is capital H. 0 of 1, 0%");
  EXPECT_EQ(Name(Form->cboESymbol), "Select the symbol of the element: Hydrogen");
  // The item is its value, spelled as the list's items are.
  EXPECT_EQ(Reader(Form->cboESymbol)->text(QAccessible::Value), "capital H, e");
  EXPECT_EQ(Name(Form->sBar), "0 / 1 = 0%");

  Next({Helium});
  EXPECT_EQ(Description(Form->btnNext), "Next Question. Alt+R shows the results, Alt+I tells about the program.");
  EXPECT_EQ(Name(Form->cboESymbol), "Select the symbol of the element: Helium");
  Form->cboESymbol->setFocus();
  ExpectVerdict([&] { Pick(Form->cboESymbol, "He"); }, "You got it Right! The answer is capital H, e. 1 of 2, 50%");
  EXPECT_EQ(Name(Form->sBar), "1 / 2 = 50%");

  ChooseQuestionType(0, {Lithium});
  EXPECT_EQ(Focus(), Form->txtResponse);
  EXPECT_EQ(Name(Form->txtResponse), "Type in the symbol of the element and Press Enter: Lithium");
  ExpectVerdict([&] { TypeAndEnter("Li"); }, "You got it Right! The answer is capital L, i. 2 of 3, 67%");

  // He as the element, answer in slot C; Space on a focused choice answers as a click does.
  ChooseQuestionType(2, {Helium, 2, 1, 0, 0, 2, 3, 2, 4});
  EXPECT_EQ(Name(Form->grpChoices), "Click the symbol of the element: Helium");
  EXPECT_EQ(Name(Form->chkA), "capital H");
  EXPECT_EQ(Form->chkA->Caption(), "H");
  Form->chkA->setFocus();
  ExpectVerdict([&] { QTest::keyClick(Form->chkA, Qt::Key_Space); }, "Wrong. The answer is capital H, e. 2 of 4, 50%");
  EXPECT_FALSE(Form->chkA->Checked());
  EXPECT_FALSE(Form->grpChoices->isEnabled());
  // And so does Enter; Li in slot A.
  Next({Lithium, 0, 0, 1, 3, 4});
  Form->chkA->setFocus();
  ExpectVerdict([&] { QTest::keyClick(Form->chkA, Qt::Key_Return); },
                "You got it Right! The answer is capital L, i. 3 of 5, 60%");
  EXPECT_FALSE(Form->chkA->Checked());
  EXPECT_EQ(Score(), "3 / 5 = 60%");
  EXPECT_EQ(Name(Form->sBar), Score());
}

class QuizAccessibleHeard : public HeardFixture {};

TEST_F(QuizAccessibleHeard, EveryQuestionIsSaidWhereTheFocusStays) {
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

TEST_F(QuizAccessibleHeard, TheResultsRowIsSaidAsTheListOpensAndASortSaysWhatItDid) {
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
