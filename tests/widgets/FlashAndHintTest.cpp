// The main window's flash of a right answer on its timer, the track bar that sets the period, and the
// hint line that follows the mouse, also under a pointer that stands still.

#include "MainWindowFixture.h"

#include <QSignalSpy>
#include <QTimer>

namespace {

using MainWindow = MainWindowFixture;

TEST_F(MainWindow, RightAnswerFlashesOnTheTimer) {
  Show(Helium);
  Pick(Form->cboESymbol, "He");
  ASSERT_TRUE(Form->tmrFlash->isActive());
  QSignalSpy ticks(Form->tmrFlash, &QTimer::timeout);
  ASSERT_TRUE(ticks.wait(2000));
  EXPECT_TRUE(Form->cboESymbol->isHidden());
  EXPECT_TRUE(Form->lblAnswer->isHidden());
  ASSERT_TRUE(ticks.wait(2000));
  EXPECT_FALSE(Form->cboESymbol->isHidden());
  EXPECT_FALSE(Form->lblAnswer->isHidden());
  ASSERT_TRUE(ticks.wait(2000));

  // Unchecking stops it with both shown; checking resumes it.
  QTest::mouseClick(Form->chkFlash, Qt::LeftButton);
  EXPECT_FALSE(Form->tmrFlash->isActive());
  EXPECT_TRUE(Form->cboESymbol->isVisible());
  EXPECT_TRUE(Form->lblAnswer->isVisible());
  QTest::mouseClick(Form->chkFlash, Qt::LeftButton);
  EXPECT_TRUE(Form->tmrFlash->isActive());
  ASSERT_TRUE(ticks.wait(2000));
  EXPECT_TRUE(Form->cboESymbol->isHidden());

  // Next stops it and brings the answering control back.
  Next({Hydrogen});
  EXPECT_FALSE(Form->tmrFlash->isActive());
  EXPECT_TRUE(Form->cboESymbol->isVisible());

  // The remembered control blinks again when the box is checked during a later question.
  QTest::mouseClick(Form->chkFlash, Qt::LeftButton);
  QTest::mouseClick(Form->chkFlash, Qt::LeftButton);
  EXPECT_TRUE(Form->tmrFlash->isActive());
  ASSERT_TRUE(ticks.wait(2000));
  EXPECT_TRUE(Form->cboESymbol->isHidden());
}

TEST_F(MainWindow, RightAnswerWithFlashOffDoesNotFlash) {
  Show(Helium);
  QTest::mouseClick(Form->chkFlash, Qt::LeftButton);
  Pick(Form->cboESymbol, "He");
  EXPECT_FALSE(Form->tmrFlash->isActive());
  EXPECT_EQ(Window->CurrentFlashTarget(), Form->cboESymbol);
  // Checking the box now starts the flash for that answer.
  QTest::mouseClick(Form->chkFlash, Qt::LeftButton);
  EXPECT_TRUE(Form->tmrFlash->isActive());
}

TEST_F(MainWindow, TrackBarSetsThePeriodAndItsHint) {
  Show(Helium);
  Form->trkFlash->setFocus();
  QTest::keyClick(Form->trkFlash, Qt::Key_PageUp);
  QTest::keyClick(Form->trkFlash, Qt::Key_Right);
  EXPECT_EQ(Form->trkFlash->value(), 450);
  EXPECT_EQ(Form->tmrFlash->interval(), 450);
  EXPECT_EQ(platform::HintOf(Form->trkFlash), "Flash Interval: 0.45 s");
  Form->trkFlash->setValue(125);
  EXPECT_EQ(Form->trkFlash->value(), 125);
  EXPECT_EQ(platform::HintOf(Form->trkFlash), "Flash Interval: 0.13 s");
  Form->trkFlash->setValue(50);
  EXPECT_EQ(Form->tmrFlash->interval(), 100);
  EXPECT_EQ(platform::HintOf(Form->trkFlash), "Flash Interval: 0.10 s");
}

TEST_F(MainWindow, HintLineFollowsTheMouse) {
  Show(Helium);
  Pick(Form->cboESymbol, "He");
  QTest::mouseClick(Form->chkFlash, Qt::LeftButton);
  const struct {
    QWidget* Under;
    const char* Hint;
  } cases[] = {
      {Form->radTest, "Ask Questions about Names or Symbols"},
      {Form->radTest->Button(0), "Ask Questions about Names or Symbols"},
      {Form->radQnType->Button(2), "Set the way questions are asked"},
      {Form->btnNext, "Next Question"},
      {Form->btnResults, "Results"},
      {Form->btnInfo, "Version and Contact Information"},
      {Form->chkTarvin, "Show or Hide the Tarvin graphic"},
      {Form->chkFlash, "Flash when the Correct Answer is chosen"},
      {Form->trkFlash, ""},
      {Form->lblAnswer, "Answer"},
      {Form->imgTick, "You got it Right!"},
      {Form->lblQn, ""},
      {Form->pnlMain, ""},
  };
  for (const auto& c : cases) {
    QTest::mouseMove(c.Under, QPoint(c.Under->width() / 2, c.Under->height() / 2));
    EXPECT_EQ(HintLine(), c.Hint) << c.Under->objectName().toStdString();
    EXPECT_EQ(Score(), "1 / 1 = 100%");
  }
  Form->trkFlash->setValue(500);
  QTest::mouseMove(Form->trkFlash, QPoint(3, 3));
  EXPECT_EQ(HintLine(), "Flash Interval: 0.50 s");
}

TEST_F(MainWindow, HintLineIsReadAgainUnderAStillPointer) {
  Show(Helium);
  const auto hintBecomes = [this](const char* hint) {
    return QTest::qWaitFor([&] { return HintLine() == QLatin1String(hint); }, 5000);
  };
  // The keyboard answers and asks, so the pointer never moves.
  const auto nextByKeyboard = [this](int element) {
    Random->Push({element});
    Form->btnNext->setFocus();
    QTest::keyClick(Form->btnNext, Qt::Key_Return);
  };
  Form->trkFlash->setValue(800);
  Form->chkFlash->SetChecked(false);

  // Where the tick appears.
  QTest::mouseMove(Form->pnlMain, Form->imgTick->geometry().center());
  EXPECT_EQ(HintLine(), "");
  Pick(Form->cboESymbol, "He");
  EXPECT_TRUE(hintBecomes("You got it Right!"));
  nextByKeyboard(Hydrogen);
  EXPECT_TRUE(hintBecomes(""));
  Pick(Form->cboESymbol, "He");
  QCoreApplication::processEvents();
  EXPECT_EQ(HintLine(), "");

  // Over the blinking answer.
  nextByKeyboard(Helium);
  QTest::mouseMove(Form->pnlMain, Form->lblAnswer->geometry().center());
  Form->chkFlash->SetChecked(true);
  Pick(Form->cboESymbol, "He");
  EXPECT_TRUE(hintBecomes("Answer"));
  EXPECT_TRUE(QTest::qWaitFor([this] { return Form->lblAnswer->isHidden(); }, 5000));
  EXPECT_TRUE(hintBecomes(""));
  EXPECT_TRUE(QTest::qWaitFor([this] { return Form->lblAnswer->isVisible(); }, 5000));
  EXPECT_TRUE(hintBecomes("Answer"));

  // Over the results list when Next takes it away.
  Form->btnResults->click();
  ASSERT_TRUE(Form->LV->isVisible());
  QTest::mouseMove(Form->LV->viewport(), QPoint(4, Form->LV->viewport()->height() / 2));
  EXPECT_EQ(HintLine(), "Click the Title to Sort");
  nextByKeyboard(Hydrogen);
  EXPECT_TRUE(hintBecomes(""));

  // Over the about box's OK button, which stands over the Next button, when the box closes.
  const TModalAnswer answer([this](QWidget* box) {
    auto* ok = box->findChild<QPushButton*>(QStringLiteral("btnOk"));
    ASSERT_NE(ok, nullptr);
    const QPoint next = Form->btnNext->mapToGlobal(Form->btnNext->rect().center());
    box->move(box->pos() + next - ok->mapToGlobal(ok->rect().center()));
    QTest::mouseMove(ok, ok->rect().center());
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
  });
  QTest::mouseClick(Form->btnInfo, Qt::LeftButton);
  EXPECT_TRUE(answer->Shown);
  EXPECT_TRUE(hintBecomes("Next Question"));
}

} // namespace
