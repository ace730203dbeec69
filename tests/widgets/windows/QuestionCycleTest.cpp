// The question cycle on the main window's question panel: each answer mode from question to score, the
// lists of names and symbols, the message of a symbol in the wrong case, no test kind or question type,
// the focus each question takes, and the draw that asks more often what a learner misses.

#include "MainWindowFixture.h"

#include <array>

namespace {

class QuestionCycle : public MainWindowFixture {};

const char* const CaseText =
    "The first letter of a symbol is always UPPERCASE,\nif there is a second letter it is always lowercase.";

TEST_F(QuestionCycle, ListsHoldTheTableSorted) {
  Show(Hydrogen);
  EXPECT_EQ(Items(Form->cboEName),
            QStringList({"Aluminium", "Argon",  "Beryllium", "Boron",    "Bromine",    "Calcium",   "Carbon",
                         "Chlorine",  "Cobalt", "Copper",    "Fluorine", "Gold",       "Helium",    "Hydrogen",
                         "Iodine",    "Iron",   "Krypton",   "Lead",     "Lithium",    "Magnesium", "Mercury",
                         "Neon",      "Nickel", "Nitrogen",  "Oxygen",   "Phosphorus", "Potassium", "Silicon",
                         "Silver",    "Sodium", "Sulfur",    "Tin",      "Zinc"}));
  EXPECT_EQ(Items(Form->cboESymbol), QStringList({"Ag", "Al", "Ar", "Au", "B",  "Be", "Br", "C", "Ca", "Cl", "Co",
                                                  "Cu", "F",  "Fe", "H",  "He", "Hg", "I",  "K", "Kr", "Li", "Mg",
                                                  "N",  "Na", "Ne", "Ni", "O",  "P",  "Pb", "S", "Si", "Sn", "Zn"}));
}

TEST_F(QuestionCycle, DropDownPickIsJudgedAndScored) {
  Show(Helium);
  Pick(Form->cboESymbol, "He");
  EXPECT_FALSE(Form->cboESymbol->isEnabled());
  EXPECT_TRUE(Form->lblAnswer->isVisible());
  EXPECT_EQ(Form->lblAnswer->text(), "He");
  EXPECT_TRUE(Form->imgTick->isVisible());
  EXPECT_EQ(Score(), "1 / 1 = 100%");
  EXPECT_EQ(Focus(), Form->btnNext);
  EXPECT_EQ(Window->CurrentFlashTarget(), Form->cboESymbol);
  EXPECT_TRUE(Form->tmrFlash->isActive());

  Next({Hydrogen});
  EXPECT_FALSE(Form->tmrFlash->isActive());
  EXPECT_TRUE(Form->cboESymbol->isVisible());
  EXPECT_TRUE(Form->cboESymbol->isEnabled());
  EXPECT_EQ(Form->cboESymbol->currentIndex(), -1);
  EXPECT_FALSE(Form->lblAnswer->isVisible());
  EXPECT_EQ(Form->lblAnswer->text(), "");
  EXPECT_FALSE(Form->imgTick->isVisible());
  EXPECT_EQ(Score(), "1 / 1 = 100%");

  // A wrong pick still shows the answer, hides the tick and leaves the flash target alone.
  Pick(Form->cboESymbol, "He");
  EXPECT_EQ(Form->lblAnswer->text(), "H");
  EXPECT_TRUE(Form->lblAnswer->isVisible());
  EXPECT_FALSE(Form->imgTick->isVisible());
  EXPECT_EQ(Score(), "1 / 2 = 50%");
  EXPECT_EQ(Window->CurrentFlashTarget(), Form->cboESymbol);
  EXPECT_FALSE(Form->tmrFlash->isActive());
}

TEST_F(QuestionCycle, ChangingTheTestAsksANewQuestionWithoutCounting) {
  Show(Hydrogen);
  Random->Push({Helium});
  QTest::mouseClick(Form->radTest->Button(0), Qt::LeftButton);
  EXPECT_EQ(Form->radTest->ItemIndex(), 0);
  EXPECT_TRUE(Form->cboEName->isVisible());
  EXPECT_EQ(Form->cboEName->currentIndex(), -1);
  EXPECT_FALSE(Form->cboESymbol->isVisible());
  EXPECT_EQ(Form->lblQnElement->text(), "He");
  EXPECT_EQ(Form->lblQn->text(), "Select the name of the element");
  EXPECT_EQ(Quiz().CorrectAnswer, "Helium");

  Next({Lithium});
  EXPECT_EQ(Quiz().AttemptedCount, 0);
  EXPECT_EQ(Score(), "None attempted");
}

TEST_F(QuestionCycle, TextBoxIsAnsweredWithTheKeyboardAlone) {
  Show(Hydrogen);
  ChooseQuestionType(0, {Helium});
  EXPECT_TRUE(Form->txtResponse->isVisible());
  EXPECT_TRUE(Form->txtResponse->isEnabled());
  EXPECT_EQ(Focus(), Form->txtResponse);
  EXPECT_EQ(Form->lblQn->text(), "Type in the symbol of the element and Press Enter");

  // Enter in an empty box counts nothing.
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(Quiz().AttemptedCount, 0);
  EXPECT_TRUE(Form->txtResponse->isEnabled());
  EXPECT_EQ(Form->lblAnswer->text(), "");

  // Enter with Ctrl or Alt is no Enter: the answer waits.
  QTest::keyClicks(Focus(), QStringLiteral("He"));
  for (const Qt::KeyboardModifiers held : {Qt::ControlModifier, Qt::AltModifier}) {
    QTest::keyClick(Focus(), Qt::Key_Return, held);
    EXPECT_EQ(Quiz().AttemptedCount, 0) << held.toInt();
    EXPECT_EQ(Focus(), Form->txtResponse);
  }
  EXPECT_EQ(Form->txtResponse->text(), "He");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(Score(), "1 / 1 = 100%");
  EXPECT_FALSE(Form->txtResponse->isEnabled());
  EXPECT_EQ(Focus(), Form->btnNext);

  // Enter presses the focused Next button, and the next question is ready to type into.
  Random->Push({Lithium});
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(Form->lblQnElement->text(), "Lithium");
  EXPECT_EQ(Focus(), Form->txtResponse);
  EXPECT_EQ(Form->txtResponse->text(), "");
  EXPECT_TRUE(Form->txtResponse->isEnabled());

  const TModalAnswer noDialog(TModalAnswer::PressKey(Qt::Key_Return));
  TypeAndEnter("Lx");
  EXPECT_FALSE(noDialog->Shown);
  EXPECT_EQ(Score(), "1 / 2 = 50%");
  EXPECT_EQ(Form->lblAnswer->text(), "Li");

  // Space presses it too.
  Random->Push({Hydrogen});
  QTest::keyClick(Focus(), Qt::Key_Space);
  EXPECT_EQ(Focus(), Form->txtResponse);
  EXPECT_EQ(Form->lblQnElement->text(), "Hydrogen");
}

TEST_F(QuestionCycle, ArrowKeysChooseTheTypeAndTheQuestionTakesTheFocus) {
  Show(Hydrogen);
  Form->radQnType->Button(1)->setFocus();
  Random->Push({Helium});
  QTest::keyClick(Focus(), Qt::Key_Left);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 0);
  EXPECT_EQ(Focus(), Form->txtResponse);
  // Round the group: left of the first item is the last.
  Form->radQnType->Button(0)->setFocus();
  Random->Push({Hydrogen, 0, 1, 2, 3, 4});
  QTest::keyClick(Focus(), Qt::Key_Left);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 2);
  EXPECT_EQ(Focus(), Form->radQnType->Button(2));
}

TEST_F(QuestionCycle, NamesForgiveLetterCase) {
  Show(Hydrogen);
  Random->Push({Helium});
  QTest::mouseClick(Form->radTest->Button(0), Qt::LeftButton);
  ChooseQuestionType(0, {Hydrogen});
  TypeAndEnter("hYdRoGeN");
  EXPECT_EQ(Score(), "1 / 1 = 100%");
  Next({Helium});
  TypeAndEnter("Helium ");
  EXPECT_EQ(Score(), "1 / 2 = 50%");
}

TEST_F(QuestionCycle, WrongCaseSymbolsBringTheUppercaseMessage) {
  Show(Hydrogen);
  ChooseQuestionType(0, {Helium});
  // Each typed text answers the element of its line, He and H in turn.
  const struct {
    int Element;
    const char* Typed;
  } cases[] = {{Helium, "he"}, {Hydrogen, "h"}, {Helium, "HE"}, {Hydrogen, "h"}, {Helium, "hE"}};
  int answers = 0;
  for (const auto& c : cases) {
    if (answers > 0) {
      Next({c.Element});
    }
    ASSERT_EQ(Quiz().LastElementIndex, c.Element + 1);
    const TModalAnswer answer(TModalAnswer::PressKey(Qt::Key_Return));
    TypeAndEnter(QString::fromLatin1(c.Typed));
    ++answers;
    EXPECT_TRUE(answer->Shown) << c.Typed;
    EXPECT_EQ(answer->Caption, "Element Tarvin");
    EXPECT_EQ(answer->Text, CaseText);
    EXPECT_EQ(Quiz().AttemptedCount, answers);
    EXPECT_EQ(Quiz().CorrectCount, 0);
    EXPECT_FALSE(Form->txtResponse->isEnabled());
  }
}

TEST_F(QuestionCycle, MultichoiceOffersFiveAndTakesAnyMouseButton) {
  Show(Hydrogen);
  // He as the element, answer in slot C, then the draws of the other four slots.
  ChooseQuestionType(2, {Helium, 2, 1, 0, 0, 2, 3, 2, 4});
  EXPECT_TRUE(Form->grpChoices->isVisible());
  EXPECT_TRUE(Form->grpChoices->isEnabled());
  EXPECT_EQ(Form->lblQn->text(), "Click the symbol of the element");
  const std::array<platform::DxfCheckBox*, 5> options{Form->chkA, Form->chkB, Form->chkC, Form->chkD, Form->chkE};
  const QStringList expected{"H", "Li", "He", "Be", "B"};
  for (std::size_t slot = 0; slot < options.size(); ++slot) {
    EXPECT_EQ(options[slot]->Caption(), expected[static_cast<int>(slot)]);
    EXPECT_FALSE(options[slot]->Checked());
  }

  QTest::mousePress(Form->chkC, Qt::RightButton);
  QTest::mouseRelease(Form->chkC, Qt::RightButton);
  EXPECT_FALSE(Form->grpChoices->isEnabled());
  EXPECT_EQ(Score(), "1 / 1 = 100%");
  EXPECT_EQ(Window->CurrentFlashTarget(), Form->chkC);
  EXPECT_EQ(Focus(), Form->btnNext);

  // The disabled group takes no second answer.
  QTest::mouseClick(Form->chkA, Qt::LeftButton);
  EXPECT_EQ(Quiz().AttemptedCount, 1);

  Next({Lithium, 0, 0, 1, 3, 4});
  EXPECT_TRUE(Form->grpChoices->isEnabled());
  EXPECT_EQ(Form->chkA->Caption(), "Li");
  QTest::mouseClick(Form->chkB, Qt::LeftButton);
  EXPECT_EQ(Score(), "1 / 2 = 50%");
  EXPECT_FALSE(Form->imgTick->isVisible());

  // A Names test offers names.
  Random->Push({Hydrogen, 4, 1, 2, 3, 4});
  QTest::mouseClick(Form->radTest->Button(0), Qt::LeftButton);
  EXPECT_EQ(Form->chkA->Caption(), "Helium");
  EXPECT_EQ(Form->chkE->Caption(), "Hydrogen");
}

TEST_F(QuestionCycle, NoQuestionTypeHidesEveryAnswerControl) {
  Show(Hydrogen);
  Random->Push({Helium});
  Form->radQnType->SetItemIndex(-1);
  for (QWidget* control : {static_cast<QWidget*>(Form->cboEName), static_cast<QWidget*>(Form->cboESymbol),
                           static_cast<QWidget*>(Form->txtResponse), static_cast<QWidget*>(Form->grpChoices)}) {
    EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
  }
  // The element is drawn and kept, but the question line and label stay as they were.
  EXPECT_EQ(Quiz().CurrentElement.Name, "Helium");
  EXPECT_EQ(Form->lblQnElement->text(), "Hydrogen");
  EXPECT_EQ(Form->lblQn->text(), "Select the symbol of the element");
}

TEST_F(QuestionCycle, NoTestKindAsksWithoutAWord) {
  WriteDataFile("tarvin.ini", "[Options]\nTest Type=-1\n");
  Show(Hydrogen);
  EXPECT_TRUE(Form->cboESymbol->isHidden());
  EXPECT_TRUE(Form->cboEName->isHidden());
  EXPECT_EQ(Form->lblQn->text(), "Select the  of the element");
  EXPECT_EQ(Form->lblQnElement->text(), "");
}

TEST_F(QuestionCycle, TheDrawWeighsTheLearnersStoredAnswersAndThisRunsToo) {
  StoreAnswersMissing("ada", {"Na", "K"});
  WriteDataFile("tarvin.ini", "[Options]\r\nReview=1\r\n");
  const TModalAnswer who(Learner(QStringLiteral("Ada")));
  Show(Hydrogen);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Form->mnuReview->isChecked() && !QApplication::activeModalWidget(); }, Patience));
  // One draw over the weights, the element asked last left out. Hydrogen was asked last: helium to
  // neon weigh 1 each (draws 0 to 8), sodium 16 (9 to 24).
  Next({9});
  EXPECT_EQ(Quiz().CurrentElement.Name, "Sodium");
  Next({1});
  EXPECT_EQ(Quiz().CurrentElement.Name, "Helium");
  // Helium out: hydrogen 0, lithium to neon 1 to 8, sodium 9 to 24, magnesium to argon 25 to 31,
  // potassium 32 to 47.
  Next({32});
  EXPECT_EQ(Quiz().CurrentElement.Name, "Potassium");
  // This run's right answer moves potassium up one box, to half the weight.
  Pick(Form->cboESymbol, QStringLiteral("K"));
  Next({0});
  EXPECT_EQ(Quiz().CurrentElement.Name, "Hydrogen");
  // Hydrogen out: potassium now 32 to 39, and 40 is calcium's.
  Next({40});
  EXPECT_EQ(Quiz().CurrentElement.Name, "Calcium");
}

} // namespace
