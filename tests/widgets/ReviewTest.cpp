// Asking more often what a learner misses, and keeping every answer: the question panel's menu from
// the mouse and the keyboard, "Who is drilling?", the option remembered in the options file only once
// it was on, the draw by the learner's stored answers, the name dialog starting with that learner,
// and a stored run's answers in the answers file, whose failure never costs the run's record.

#include "MainWindowFixture.h"

#include "quiz/Question.h"
#include "storage/AnswersDb.h"
#include "windows/LearnerU.h"
#include "windows/ReviewMenu.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>

#include <set>

namespace {

class Review : public MainWindowFixture {
protected:
  QMenu* PanelMenu() const { return Form->pmnQuestion; }

  // Answers "Who is drilling?" with name, keeping what its box held.
  TAnswer Learner(const QString& name) {
    return [this, name](QWidget* dialog) {
      auto* learner = qobject_cast<TfrmLearner*>(dialog);
      ASSERT_NE(learner, nullptr);
      Offered = learner->txtName->text();
      learner->txtName->setText(name);
      QTest::keyClick(learner->txtName, Qt::Key_Return);
    };
  }

  // Five answers to each element in the symbols test: all wrong for the missed ones, right for the rest.
  void StoreAnswersMissing(const std::string& learner, const std::set<std::string>& missed) {
    std::vector<storage::TAnswerRec> answers;
    for (int index = 1; index <= quiz::ElementCount; ++index) {
      const std::string symbol(quiz::ElementTable()[index].Symbol);
      for (int i = 0; i < 5; ++i) {
        answers.push_back({"2024-03-15 10:00:00.000", learner, "symbols", "drop down", symbol, symbol,
                           !missed.contains(symbol), 800});
      }
    }
    storage::StoreAnswers(DataFile("answers.db").toStdString(), answers);
  }

  // Closes the window after a run of ten to nineteen answers: yes to the question, the name dialog
  // answered by name.
  void CloseStoring(const TAnswer& name, const std::vector<TAnswer>& after = {}) {
    std::vector<TAnswer> answers{TModalAnswers::Click(QStringLiteral("&Yes")), name};
    answers.insert(answers.end(), after.begin(), after.end());
    Dialogs = std::make_unique<TModalAnswers>(answers);
    Window->close();
  }

  QString Offered;
  std::unique_ptr<TModalAnswers> Dialogs;
};

TEST_F(Review, TheMenuKeyOpensThePanelsMenuAndTurningItOnAsksWhoIsDrilling) {
  Store({{"Ada", 10, 12, 45000.5}, {"Grace", 11, 12, 45001.5}});
  Show(Hydrogen);
  EXPECT_FALSE(Form->mnuReview->isChecked());
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  } keys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
  for (const auto& key : keys) {
    Form->btnNext->setFocus();
    QTest::keyClick(Form->btnNext, key.Key, key.Modifiers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PanelMenu()->isVisible(); }, Patience));
    EXPECT_EQ(PanelMenu()->activeAction(), Form->mnuReview);
    EXPECT_EQ(Form->mnuReview->text(), "Ask more often what I &miss");
    EXPECT_TRUE(Form->mnuReview->isCheckable());
    QTest::keyClick(PanelMenu(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !PanelMenu()->isVisible(); }, Patience));
  }

  Form->btnNext->setFocus();
  QTest::keyClick(Form->btnNext, Qt::Key_Menu);
  ASSERT_TRUE(QTest::qWaitFor([&] { return PanelMenu()->isVisible(); }, Patience));
  const TModalAnswer who(Learner(QStringLiteral("Ada")));
  QTest::keyClick(PanelMenu(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return who->Shown && !QApplication::activeModalWidget(); }, Patience));
  EXPECT_EQ(who->Caption, "Who is drilling?");
  // The last name stored from this copy.
  EXPECT_EQ(Offered, "Grace");
  EXPECT_TRUE(Form->mnuReview->isChecked());
  EXPECT_EQ(Window->ReviewLearner(), "Ada");

  // Remembered in the options file.
  const TModalAnswer yes(TModalAnswer::Click(QStringLiteral("&Yes")));
  Window->close();
  EXPECT_TRUE(QString::fromLatin1(ReadDataFile("tarvin.ini")).contains("\nReview=1"))
      << QString::fromLatin1(ReadDataFile("tarvin.ini")).toStdString();
}

TEST_F(Review, TheRightButtonOnThePanelOpensItsMenuButOnAnOptionOnlyAnswers) {
  Show(Hydrogen);
  // The request for a menu that a press of the right button brings, at a point of the question line.
  const auto rightButton = [](QWidget* widget) {
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &request);
  };
  rightButton(Form->lblQn);
  ASSERT_TRUE(QTest::qWaitFor([&] { return PanelMenu()->isVisible(); }, Patience));
  PanelMenu()->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !PanelMenu()->isVisible(); }, Patience));

  ChooseQuestionType(quiz::qtMultichoice, {Helium, 0, 5, 6, 7, 8});
  ASSERT_TRUE(Form->grpChoices->isVisible());
  QTest::mouseClick(Form->chkB, Qt::RightButton);
  rightButton(Form->chkB);
  EXPECT_EQ(Quiz().AttemptedCount, 1);
  QApplication::processEvents();
  EXPECT_FALSE(PanelMenu()->isVisible());

  // The text box keeps its own edit menu, with the item at its foot.
  ChooseQuestionType(quiz::qtTextBox, {Helium});
  ASSERT_TRUE(Form->txtResponse->isVisible());
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4), Form->txtResponse->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(Form->txtResponse, &request);
  QMenu* edit = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        edit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return edit != nullptr;
      },
      Patience));
  EXPECT_NE(edit, PanelMenu());
  EXPECT_EQ(edit->actions().constLast(), Form->mnuReview);
  // A reader finds the item in the menu that shows it, not in the panel's.
  QAccessibleInterface* item = QAccessible::queryAccessibleInterface(Form->mnuReview);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->parent()->object(), edit);
  EXPECT_FALSE(item->state().invisible);
  edit->close();
}

TEST_F(Review, OnAtStartItAsksWhoIsDrillingAndCancelledItIsOffAndStaysSoInTheFile) {
  WriteDataFile("tarvin.ini", "[Options]\r\nReview=1\r\n");
  const TModalAnswer cancel(TModalAnswer::PressKey(Qt::Key_Escape));
  Show(Hydrogen);
  ASSERT_TRUE(QTest::qWaitFor([&] { return cancel->Shown && !QApplication::activeModalWidget(); }, Patience));
  EXPECT_EQ(cancel->Caption, "Who is drilling?");
  EXPECT_FALSE(Form->mnuReview->isChecked());
  EXPECT_FALSE(Form->mnuReview->isChecked());
  const TModalAnswer yes(TModalAnswer::Click(QStringLiteral("&Yes")));
  Window->close();
  // Once in the file, the key stays, now off.
  EXPECT_TRUE(QString::fromLatin1(ReadDataFile("tarvin.ini")).contains("Review=0"));
}

TEST_F(Review, NeverTurnedOnItLeavesTheOptionsFileAsItWas) {
  Show(Hydrogen);
  const TModalAnswer yes(TModalAnswer::Click(QStringLiteral("&Yes")));
  Window->close();
  const QString saved = QString::fromLatin1(ReadDataFile("tarvin.ini"));
  EXPECT_TRUE(saved.contains("Flash Interval="));
  EXPECT_FALSE(saved.contains("Review")) << saved.toStdString();
  EXPECT_FALSE(QFile::exists(DataFile("answers.db")));
}

TEST_F(Review, TheDrawWeighsTheLearnersStoredAnswersAndThisRunsToo) {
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

TEST_F(Review, TheNameDialogStartsWithTheLearnerAndEveryAnswerIsStoredAfterTheRecord) {
  WriteDataFile("tarvin.ini", "[Options]\r\nReview=1\r\n");
  const TModalAnswer who(Learner(QString::fromUtf8("Ren\xC3\xA9")));
  Show(Hydrogen);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Form->mnuReview->isChecked() && !QApplication::activeModalWidget(); }, Patience));
  AnswerRight(9);
  Next({Helium});
  const std::string last(Quiz().CurrentElement.Symbol);
  Pick(Form->cboESymbol, QStringLiteral("Zn"));
  QString offered;
  CloseStoring([&offered](QWidget* dialog) {
    auto* box = dialog->findChild<QLineEdit*>();
    offered = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_FALSE(Window->isVisible());
  EXPECT_EQ(offered, QString::fromUtf8("Ren\xC3\xA9"));
  EXPECT_EQ(ReadDataFile("results.dat").size(), 36);

  std::vector<storage::TAnswerRec> stored;
  storage::ReadAnswers(DataFile("answers.db").toStdString(),
                       [&stored](const storage::TAnswerRec& answer) { stored.push_back(answer); });
  ASSERT_EQ(stored.size(), 10U);
  for (const storage::TAnswerRec& answer : stored) {
    EXPECT_EQ(answer.Learner, "Ren\xC3\xA9");
    EXPECT_EQ(answer.Test, "symbols");
    EXPECT_EQ(answer.QuestionType, "drop down");
    EXPECT_EQ(answer.RunTime, stored.front().RunTime);
    EXPECT_GE(answer.Ms, 0);
  }
  EXPECT_EQ(stored.front().RunTime.size(), std::string("YYYY-MM-DD HH:MM:SS.mmm").size());
  EXPECT_TRUE(stored.front().Right);
  EXPECT_EQ(stored.back().Element, last);
  EXPECT_EQ(stored.back().Given, "Zn");
  EXPECT_EQ(stored.back().Right, last == "Zn");
}

TEST_F(Review, AnAnswersFileThatCannotBeWrittenIsToldAndTheRunsRecordIsKept) {
  WriteDataFile("answers.db", "not a database, but a teacher's notes\n");
  const QByteArray notes = ReadDataFile("answers.db");
  Show(Hydrogen);
  AnswerRight(10);
  CloseStoring(
      [](QWidget* dialog) {
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("Ada"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
      },
      {TModalAnswers::Click(QStringLiteral("OK"))});
  ASSERT_TRUE((*Dialogs)[2].Shown);
  EXPECT_EQ((*Dialogs)[2].Icon, QMessageBox::Critical);
  EXPECT_EQ((*Dialogs)[2].Text, "Unable to store the answers in " + QDir::toNativeSeparators(DataFile("answers.db")) +
                                    ": it is not an answers database.");
  // The record is stored once, and the window goes: a second close would store it again.
  EXPECT_FALSE(Window->isVisible());
  EXPECT_EQ(ReadDataFile("results.dat").size(), 36);
  EXPECT_EQ(ReadDataFile("answers.db"), notes);
}

} // namespace
