// The keyboard alone: the keys of the two picture buttons, as the accessibility tree reports them.

#include "MainWindowFixture.h"

#include "support/ActiveWindow.h"

#include <QAccessible>

namespace {

class Keyboard : public MainWindowFixture {
protected:
  void ShowActive() {
    Show(Hydrogen);
    // Keys of a window reach its buttons only while it is the active window.
    ASSERT_TRUE(WaitForActiveWindow(Window.get()));
  }
  static QString KeyOf(QWidget* button) {
    return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Accelerator);
  }
};

TEST_F(Keyboard, AltROpensTheResultsIntoTheListAndClosesThemBackToNext) {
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

TEST_F(Keyboard, AltIOpensTheAboutBox) {
  ShowActive();
  EXPECT_EQ(KeyOf(Form->btnInfo), "Alt+I");
  const TModalAnswer answer(TModalAnswer::PressKey(Qt::Key_Escape));
  QTest::keyClick(Window.get(), Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer->Shown && !QApplication::activeModalWidget(); }, Patience));
  EXPECT_EQ(answer->Caption, "About...");
}

} // namespace
