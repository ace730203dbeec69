// The question panel's menu that asks more often what a learner misses: opened from the mouse and the
// keyboard, but not by a right press on an option, which answers; "Who is drilling?" as it is turned
// on, also at start, where its Escape button says that review goes off; and the option kept in the
// options file only once it was on.

#include "MainWindowFixture.h"

#include "quiz/Question.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QPushButton>

namespace {

class ReviewMenu : public MainWindowFixture {};

TEST_F(ReviewMenu, TheMenuKeyOpensThePanelsMenuAndTurningItOnAsksWhoIsDrilling) {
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

TEST_F(ReviewMenu, TheRightButtonOnThePanelOpensItsMenuButOnAnOptionOnlyAnswers) {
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

TEST_F(ReviewMenu, OnAtStartItAsksWhoIsDrillingAndCancelledItIsOffAndStaysSoInTheFile) {
  WriteDataFile("tarvin.ini", "[Options]\r\nReview=1\r\n");
  // Escape presses the button that says review goes off.
  QString escapes;
  const TModalAnswer cancel([&escapes](QWidget* dialog) {
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
      escapes = buttons->button(QDialogButtonBox::Cancel)->text();
    }
    QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
  });
  Show(Hydrogen);
  ASSERT_TRUE(QTest::qWaitFor([&] { return cancel->Shown && !QApplication::activeModalWidget(); }, Patience));
  EXPECT_EQ(cancel->Caption, "Who is drilling?");
  EXPECT_EQ(escapes, "Drill &without review");
  EXPECT_FALSE(Form->mnuReview->isChecked());
  EXPECT_FALSE(Form->mnuReview->isChecked());
  const TModalAnswer yes(TModalAnswer::Click(QStringLiteral("&Yes")));
  Window->close();
  // Once in the file, the key stays, now off.
  EXPECT_TRUE(QString::fromLatin1(ReadDataFile("tarvin.ini")).contains("Review=0"));
}

TEST_F(ReviewMenu, NeverTurnedOnItLeavesTheOptionsFileAsItWas) {
  Show(Hydrogen);
  const TModalAnswer yes(TModalAnswer::Click(QStringLiteral("&Yes")));
  Window->close();
  const QString saved = QString::fromLatin1(ReadDataFile("tarvin.ini"));
  EXPECT_TRUE(saved.contains("Flash Interval="));
  EXPECT_FALSE(saved.contains("Review")) << saved.toStdString();
  EXPECT_FALSE(QFile::exists(DataFile("answers.db")));
}

} // namespace
