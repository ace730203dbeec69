// The flash of a right answer on the main window's timer: the answering control and the answer blink in
// step, the option box stops and starts it, Next ends it, and a later question can start it again for
// the control remembered.

#include "MainWindowFixture.h"

#include <QSignalSpy>
#include <QTimer>

namespace {

class Flash : public MainWindowFixture {};

TEST_F(Flash, RightAnswerFlashesOnTheTimer) {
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

TEST_F(Flash, RightAnswerWithFlashOffDoesNotFlash) {
  Show(Helium);
  QTest::mouseClick(Form->chkFlash, Qt::LeftButton);
  Pick(Form->cboESymbol, "He");
  EXPECT_FALSE(Form->tmrFlash->isActive());
  EXPECT_EQ(Window->CurrentFlashTarget(), Form->cboESymbol);
  // Checking the box now starts the flash for that answer.
  QTest::mouseClick(Form->chkFlash, Qt::LeftButton);
  EXPECT_TRUE(Form->tmrFlash->isActive());
}

} // namespace
