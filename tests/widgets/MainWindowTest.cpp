// The main window as a learner uses it: each answer mode from question to score, the look of its
// controls, and the layout as the window is resized. The flash and the hint line, and the close
// request, have files of their own.

#include "MainWindowFixture.h"

#include <QRadioButton>

namespace {

using MainWindow = MainWindowFixture;

// Compared whole with the message box's text, so the line break after the comma counts as well as
// the words.
const char* const CaseText =
    "The first letter of a symbol is always UPPERCASE,\nif there is a second letter it is always lowercase.";

// One scripted draw is enough here, because the starting question type is the drop-down, which
// needs only an element. Lithium is 2, index - 1 of the table.
TEST_F(MainWindow, StartsWithTheDesignedOptionsAndAQuestion) {
  Show(Lithium);
  EXPECT_EQ(Window->windowTitle(), "Element Tarvin");
  EXPECT_EQ(Form->radTest->ItemIndex(), 1);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 1);
  EXPECT_TRUE(Form->cboESymbol->isVisible());
  EXPECT_TRUE(Form->cboESymbol->isEnabled());
  EXPECT_EQ(Form->cboESymbol->currentIndex(), -1);
  EXPECT_EQ(Form->cboESymbol->currentText(), "");
  for (QWidget* hidden : {static_cast<QWidget*>(Form->cboEName), static_cast<QWidget*>(Form->txtResponse),
                          static_cast<QWidget*>(Form->grpChoices), static_cast<QWidget*>(Form->LV),
                          static_cast<QWidget*>(Form->imgTick), static_cast<QWidget*>(Form->lblAnswer)}) {
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  }
  EXPECT_EQ(Form->lblQnElement->text(), "Lithium");
  // QRect::right() is left + width - 1, so 1 is added to get the true edge of the label.
  EXPECT_EQ(Form->lblQnElement->geometry().right() + 1, 212);
  EXPECT_EQ(Form->lblQn->text(), "Select the symbol of the element");
  EXPECT_EQ(Focus(), Form->btnNext);
  EXPECT_EQ(Score(), "None attempted");
  EXPECT_TRUE(Form->imgTarvin->isVisible());
  EXPECT_TRUE(Form->chkTarvin->Checked());
  EXPECT_TRUE(Form->chkFlash->Checked());
  EXPECT_EQ(Form->trkFlash->value(), 300);
  EXPECT_EQ(Form->tmrFlash->interval(), 300);
  EXPECT_FALSE(Form->tmrFlash->isActive());
  // The hint stays empty until the period is changed; it is not filled in from the starting 300.
  EXPECT_EQ(platform::HintOf(Form->trkFlash), "");
  // The window starts at its minimum size. The resize test below counts its offsets from these 518
  // by 329.
  EXPECT_EQ(Window->minimumSize(), QSize(518, 329));
  EXPECT_EQ(Window->size(), QSize(518, 329));
}

TEST_F(MainWindow, ListsHoldTheTableSorted) {
  Show(Hydrogen);
  // Each list is sorted by its own texts, so a row stands for different elements in the two lists:
  // row 0 is Aluminium here and Ag below. A row is therefore no index into the element table, and
  // Pick looks an item up by its text.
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

// Follows one right and one wrong pick with Next between them, to show what a new question resets
// (list, answer label, tick, flash) and what it keeps (score and flash target).
TEST_F(MainWindow, DropDownPickIsJudgedAndScored) {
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
  // Next asks without scoring; only an answer changes the count.
  EXPECT_EQ(Score(), "1 / 1 = 100%");

  // A wrong pick still shows the answer, hides the tick and leaves the flash target alone.
  Pick(Form->cboESymbol, "He");
  EXPECT_EQ(Form->lblAnswer->text(), "H");
  EXPECT_TRUE(Form->lblAnswer->isVisible());
  EXPECT_FALSE(Form->imgTick->isVisible());
  EXPECT_EQ(Score(), "1 / 2 = 50%");
  // The target is still the one set by the first, right answer. The timer is off because Next
  // stopped it and a wrong answer does not start it again.
  EXPECT_EQ(Window->CurrentFlashTarget(), Form->cboESymbol);
  EXPECT_FALSE(Form->tmrFlash->isActive());
}

TEST_F(MainWindow, ChangingTheTestAsksANewQuestionWithoutCounting) {
  Show(Hydrogen);
  // The draw is queued before the click, because changing the test asks its question within the
  // click itself.
  Random->Push({Helium});
  QTest::mouseClick(Form->radTest->Button(0), Qt::LeftButton);
  EXPECT_EQ(Form->radTest->ItemIndex(), 0);
  EXPECT_TRUE(Form->cboEName->isVisible());
  EXPECT_EQ(Form->cboEName->currentIndex(), -1);
  EXPECT_FALSE(Form->cboESymbol->isVisible());
  EXPECT_EQ(Form->lblQnElement->text(), "He");
  EXPECT_EQ(Form->lblQn->text(), "Select the name of the element");
  EXPECT_EQ(Quiz().CorrectAnswer, "Helium");

  // Next passes over a question that was never answered, and the skipped question is not counted
  // as an attempt.
  Next({Lithium});
  EXPECT_EQ(Quiz().AttemptedCount, 0);
  EXPECT_EQ(Score(), "None attempted");
}

// Keys go to Focus(), looked up afresh for each key, so the test also proves that the focus moves
// from the box to Next on an answer and back to the box on a new question.
TEST_F(MainWindow, TextBoxIsAnsweredWithTheKeyboardAlone) {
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
  // The refused key presses left the text in place, so the plain Enter that follows judges the
  // same "He".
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

  // Stands ready to answer a dialog with Return, so that an unexpected one is recorded in Shown
  // and does not hold up the test. "Lx" has the right letter case but a wrong letter, which must
  // not bring the uppercase message.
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

TEST_F(MainWindow, ArrowKeysChooseTheTypeAndTheQuestionTakesTheFocus) {
  Show(Hydrogen);
  // The item is focused directly, as the focus starts on Next. The arrow key then both moves the
  // selection and asks the question, so the draw is queued first.
  Form->radQnType->Button(1)->setFocus();
  Random->Push({Helium});
  QTest::keyClick(Focus(), Qt::Key_Left);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 0);
  EXPECT_EQ(Focus(), Form->txtResponse);
  // Round the group: left of the first item is the last.
  Form->radQnType->Button(0)->setFocus();
  // The last type is multichoice and needs more draws: Hydrogen as the element, slot 0 for the
  // answer, then 1 to 4 for the other four slots.
  Random->Push({Hydrogen, 0, 1, 2, 3, 4});
  QTest::keyClick(Focus(), Qt::Key_Left);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 2);
  // Unlike the text box, the choices do not take the focus, so it stays on the radio item.
  EXPECT_EQ(Focus(), Form->radQnType->Button(2));
}

TEST_F(MainWindow, NamesForgiveLetterCase) {
  Show(Hydrogen);
  // This draw is used up by the change of test, which still asks with the drop-down; the change of
  // type then draws Hydrogen, the first name typed.
  Random->Push({Helium});
  QTest::mouseClick(Form->radTest->Button(0), Qt::LeftButton);
  ChooseQuestionType(0, {Hydrogen});
  TypeAndEnter("hYdRoGeN");
  EXPECT_EQ(Score(), "1 / 1 = 100%");
  Next({Helium});
  // Only letter case is forgiven. The trailing space is not trimmed, so this counts as wrong and
  // the score falls to 1 of 2.
  TypeAndEnter("Helium ");
  EXPECT_EQ(Score(), "1 / 2 = 50%");
}

TEST_F(MainWindow, WrongCaseSymbolsBringTheUppercaseMessage) {
  Show(Hydrogen);
  ChooseQuestionType(0, {Helium});
  // Each typed text answers the element of its line, He and H in turn.
  const struct {
    int Element;
    const char* Typed;
  } cases[] = {{Helium, "he"}, {Hydrogen, "h"}, {Helium, "HE"}, {Hydrogen, "h"}, {Helium, "hE"}};
  int answers = 0;
  for (const auto& c : cases) {
    // The change of type has already asked the first case's question, so Next is pressed only from
    // the second case on.
    if (answers > 0) {
      Next({c.Element});
    }
    // The quiz counts elements from 1 and the draws from 0: Helium is drawn as 1 and kept as 2.
    // The check stops the test if the script and the questions fall out of step.
    ASSERT_EQ(Quiz().LastElementIndex, c.Element + 1);
    // Must exist before the text is entered, since the message box opens during that Enter and
    // waits for a key.
    const TModalAnswer answer(TModalAnswer::PressKey(Qt::Key_Return));
    TypeAndEnter(QString::fromLatin1(c.Typed));
    ++answers;
    EXPECT_TRUE(answer->Shown) << c.Typed;
    EXPECT_EQ(answer->Caption, "Element Tarvin");
    EXPECT_EQ(answer->Text, CaseText);
    // A symbol in the wrong case is a wrong answer as well as a message: attempts rise by one each
    // time and the correct count stays 0.
    EXPECT_EQ(Quiz().AttemptedCount, answers);
    EXPECT_EQ(Quiz().CorrectCount, 0);
    EXPECT_FALSE(Form->txtResponse->isEnabled());
  }
}

TEST_F(MainWindow, MultichoiceOffersFiveAndTakesAnyMouseButton) {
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

  // Lithium goes to slot A, then 0, 1, 3 and 4 fill B to E without a repeat. B therefore holds H,
  // and the click on it below is wrong.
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

TEST_F(MainWindow, NoQuestionTypeHidesEveryAnswerControl) {
  Show(Hydrogen);
  // An element is drawn even when no type is selected, so the script must hold one.
  Random->Push({Helium});
  Form->radQnType->SetItemIndex(-1);
  for (QWidget* control : {static_cast<QWidget*>(Form->cboEName), static_cast<QWidget*>(Form->cboESymbol),
                           static_cast<QWidget*>(Form->txtResponse), static_cast<QWidget*>(Form->grpChoices)}) {
    EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
  }
  // The element is drawn and kept, but the question line and label stay as they were.
  EXPECT_EQ(Quiz().CurrentElement.Name, "Helium");
  // The quiz is already at Helium while the label still shows the question before it.
  EXPECT_EQ(Form->lblQnElement->text(), "Hydrogen");
  EXPECT_EQ(Form->lblQn->text(), "Select the symbol of the element");
}

TEST_F(MainWindow, PictureFollowsTheTarvinBox) {
  Show(Helium);
  QTest::mouseClick(Form->chkTarvin, Qt::LeftButton);
  EXPECT_FALSE(Form->imgTarvin->isVisible());
  QTest::mouseClick(Form->chkTarvin, Qt::LeftButton);
  EXPECT_TRUE(Form->imgTarvin->isVisible());
}

TEST_F(MainWindow, PanelStaysCentredAndAnchorsFollowTheEdges) {
  Show(Helium);
  const auto expectCentred = [this] {
    EXPECT_EQ(Form->pnlMain->size(), QSize(465, 217));
    // The width is that of the frame, window borders included, and not of the client area.
    EXPECT_EQ(Form->pnlMain->x(), (Window->frameGeometry().width() - 465) / 2);
    // The panel is centred between the bottom of the radio groups, 8 + 35 = 43, and the top of
    // Next. With Next at 279 that is (43 + 279 - 217) / 2 = 52, the half dropped by integer
    // division; with Next at 339 it is 82.
    EXPECT_EQ(Form->pnlMain->y(), (8 + 35 + Form->btnNext->y() - 217) / 2);
  };
  expectCentred();
  EXPECT_EQ(Form->pnlMain->y(), 52);
  EXPECT_EQ(Form->btnNext->pos(), QPoint(395, 279));

  // 182 wider and 60 taller than the starting 518 by 329; these two differences return in the
  // geometries below.
  Window->resize(700, 389);
  QApplication::processEvents();
  expectCentred();
  EXPECT_EQ(Form->pnlMain->y(), 82);
  EXPECT_EQ(Form->btnNext->pos(), QPoint(395 + 182, 339));
  // Moves with the right edge only, while Next follows the right and bottom edges, the list grows
  // both ways and radTest stays where it was.
  EXPECT_EQ(Form->radQnType->geometry(), QRect(198 + 182, 8, 313, 35));
  EXPECT_EQ(Form->LV->geometry(), QRect(0, 51, 700, 217 + 60));
  EXPECT_EQ(Form->Panel1->geometry(), QRect(0, 339, 377, 30));
  EXPECT_EQ(Form->radTest->geometry(), QRect(8, 8, 185, 35));

  // A size below the minimum is raised to it, so the window returns to its starting size and the
  // panel must be centred there again.
  Window->resize(100, 100);
  QApplication::processEvents();
  EXPECT_EQ(Window->size(), QSize(518, 329));
  expectCentred();
}

TEST_F(MainWindow, KeyboardOrderRunsThroughTheControls) {
  Show(Helium);
  // Tab enters a radio group at its selected item; only the answer control on show is on the way.
  std::vector<QString> order;
  QWidget* const start = Form->radTest->Button(0);
  QWidget* at = start;
  // The focus chain is a ring, so the walk ends when it is back at the start. The body runs before
  // the test, or the loop would stop at once with nothing visited.
  do {
    // The chain also holds hidden and disabled widgets and those that take the focus by click
    // alone; these are passed over, since Tab does not stop at them.
    if (at->isVisible() && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus)) {
      const auto* item = qobject_cast<QRadioButton*>(at);
      // A radio item is recorded as its group's name and its own text, which shows which item of
      // the group Tab reaches.
      order.push_back(item ? item->parentWidget()->objectName() + ':' + item->text() : at->objectName());
    }
    at = at->nextInFocusChain();
  } while (at != start);
  EXPECT_EQ(order, (std::vector<QString>{"radTest:Symbols", "radQnType:Drop Down", "cboESymbol", "btnNext", "chkTarvin",
                                         "chkFlash", "trkFlash"}));
}

} // namespace
