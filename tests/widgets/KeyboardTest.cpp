// The keyboard alone: the keys of the two picture buttons, as the accessibility tree reports them, and
// Space or Enter on a check box reported before the box acts on it.

#include "MainWindowFixture.h"

#include "support/ActiveWindow.h"

#include "platform/controls/DxfCheckBox.h"

#include <QAccessible>
#include <QSignalSpy>

namespace {

constexpr int Patience = 10000;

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

TEST(DxfCheckBoxKeys, SpaceOrEnterIsReportedOnceAndADisablingHandlerEndsThePress) {
  QWidget parent;
  platform::DxfCheckBox box(&parent);
  box.SetCaption(QStringLiteral("Tarvin"));
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  box.setFocus();
  QSignalSpy keys(&box, &platform::DxfCheckBox::KeyDown);

  // Without a handler Space still ticks, and Enter does not; other keys are not reported.
  QTest::keyClick(&box, Qt::Key_Space);
  EXPECT_TRUE(box.Checked());
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(&box, Qt::Key_A);
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(keys.count(), 3);
  // A held key reports its first press only.
  QTest::keyPress(&box, Qt::Key_Space);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(&box, &repeat);
  QTest::keyRelease(&box, Qt::Key_Space);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(keys.count(), 4);

  QObject::connect(&box, &platform::DxfCheckBox::KeyDown, [&] { box.setEnabled(false); });
  QTest::keyClick(&box, Qt::Key_Space);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(keys.count(), 5);
}

} // namespace
