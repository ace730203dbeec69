// The owner-drawn check box: exclusive groups that may be all up, every mouse button and Space or Enter
// reported before the box acts, a width that fits the caption, and a look that stays, whatever the
// style or the parent's state.

#include "AppStyle.h"

#include "platform/controls/DxfCheckBox.h"
#include "platform/controls/DxfGroupBox.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Boxes a and b share group index 1, while loose is given none, so it must keep its tick through
// everything the other two do. A click ticks a (one Click), ticking b takes a down silently, and a
// second click on b leaves the whole group up.
TEST(DxfCheckBox, GroupIsExclusiveWithoutEventsForTheOthersAndMayBeAllUp) {
  QWidget parent;
  platform::DxfCheckBox a(&parent);
  platform::DxfCheckBox b(&parent);
  platform::DxfCheckBox loose(&parent);
  a.SetGroupIndex(1);
  b.SetGroupIndex(1);
  loose.SetChecked(true);
  QSignalSpy clicksA(&a, &platform::DxfCheckBox::Click);
  QSignalSpy clicksB(&b, &platform::DxfCheckBox::Click);
  parent.show();

  QTest::mouseClick(&a, Qt::LeftButton);
  EXPECT_TRUE(a.Checked());
  EXPECT_EQ(clicksA.count(), 1);
  // Ticking from code also emits Click for the box being ticked: b goes from 0 to 1 with no mouse
  // event, while a loses its tick and its count stays at 1.
  b.SetChecked(true);
  EXPECT_FALSE(a.Checked());
  EXPECT_EQ(clicksA.count(), 1);
  EXPECT_EQ(clicksB.count(), 1);
  EXPECT_TRUE(loose.Checked());
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_FALSE(a.Checked());
  EXPECT_FALSE(b.Checked());
  EXPECT_EQ(clicksB.count(), 2);
}

TEST(DxfCheckBox, ReportsEveryMouseButtonAndFitsItsCaption) {
  platform::DxfCheckBox box;
  QSignalSpy downs(&box, &platform::DxfCheckBox::MouseDown);
  box.show();
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    QTest::mousePress(&box, button);
    QTest::mouseRelease(&box, button);
  }
  ASSERT_EQ(downs.count(), 3);
  // The first index picks the second press reported, the second index that signal's first
  // argument, so the buttons must arrive in the order pressed.
  EXPECT_EQ(downs[1][0].value<Qt::MouseButton>(), Qt::RightButton);
  box.SetCaption(QStringLiteral("A"));
  const int narrow = box.width();
  box.SetCaption(QStringLiteral("Phosphorus"));
  // No layout or resize is called in between, so SetCaption itself has to widen the box.
  EXPECT_GT(box.width(), narrow + 30);
}

TEST(DxfCheckBox, LookStaysWhenTheParentIsDisabled) {
  platform::DxfGroupBox group;
  group.setTitle(QStringLiteral("Choices"));
  group.resize(145, 161);
  platform::DxfCheckBox option(&group);
  option.setGeometry(20, 25, 40, 18);
  option.SetCaption(QStringLiteral("He"));
  group.show();
  const QImage enabled = group.grab().toImage();
  group.setEnabled(false);
  // The two grabs are compared pixel for pixel, so greyed text or a faded frame on either the
  // group or the box would fail here.
  EXPECT_EQ(group.grab().toImage(), enabled);
  // Only the look is kept: a box in a disabled group still ignores the mouse.
  QTest::mouseClick(&option, Qt::LeftButton);
  EXPECT_FALSE(option.Checked());
}

TEST(DxfCheckBox, EdgesShowOnTheBackgroundOfEveryStyle) {
  for (const char* styleName : {"Fusion", "Windows"}) {
    const TAppStyle style(styleName);
    QWidget form;
    form.setAutoFillBackground(true);
    form.resize(80, 30);
    platform::DxfCheckBox option(&form);
    option.setGeometry(4, 4, 60, 18);
    option.SetCaption(QStringLiteral("Tarvin"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage shown = option.grab().toImage();
    const QPalette colours = option.palette();
    const QRgb face = colours.color(QPalette::Active, QPalette::Base).rgb();
    const QRgb background = colours.color(QPalette::Active, QPalette::Window).rgb();
    // The box is 13 x 13, centred in the height: one pixel of each of its four edges.
    const int top = (option.height() - 13) / 2;
    // At the height of 18 set above, top is (18 - 13) / 2 = 2, so the points are (6,2), (0,8),
    // (6,14) and (12,8).
    const QPoint edges[] = {{6, top}, {0, top + 6}, {6, top + 12}, {12, top + 6}};
    for (const QPoint& edge : edges) {
      // The points are in logical pixels but the grabbed image is in device pixels, hence the
      // scaling by its ratio.
      const int grey = qGray(shown.pixel(edge * shown.devicePixelRatio()));
      // An edge must differ by 24 of 255 grey levels from the box's inside and, below, from the
      // form around it; matching either would hide the outline.
      EXPECT_GE(std::abs(grey - qGray(face)), 24) << styleName << " at " << edge.x() << "," << edge.y();
      EXPECT_GE(std::abs(grey - qGray(background)), 24) << styleName << " at " << edge.x() << "," << edge.y();
    }
  }
}

TEST(DxfCheckBox, SpaceOrEnterIsReportedOnceAndADisablingHandlerEndsThePress) {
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
  // Space, Return and the keypad's Enter make three; A adds nothing.
  EXPECT_EQ(keys.count(), 3);
  // A held key reports its first press only.
  QTest::keyPress(&box, Qt::Key_Space);
  // The last argument marks the event as an auto-repeat. Sent between press and release, it must
  // neither add a report (3 becomes 4, not 5) nor tick a second time.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(&box, &repeat);
  QTest::keyRelease(&box, Qt::Key_Space);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(keys.count(), 4);

  // The handler runs while the press is being reported, before the box acts on it. The box was up,
  // so a tick that still went through would show as checked; the press itself is still counted, 4
  // becoming 5.
  QObject::connect(&box, &platform::DxfCheckBox::KeyDown, [&] { box.setEnabled(false); });
  QTest::keyClick(&box, Qt::Key_Space);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(keys.count(), 5);
}

} // namespace
