// What a screen reader is told of a main window by this layer: not the active window while one of its
// menus is open. It runs with Qt's accessibility bridge on (tests/reader-bus.sh).

#include "ReaderNotices.h"

#include <QMenu>

namespace {

class AccessibleHeard : public HeardFixture {};

TEST_F(AccessibleHeard, TheWindowIsNotActiveToAReaderWhileItsMenuIsOpen) {
  Store({storage::ResultOfRun("Bob", 3, 10, 45000.5)});
  Show(Hydrogen);
  QTest::keyClick(Window.get(), Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form->LV->hasFocus(); }, Patience));
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(Window.get());
  EXPECT_TRUE(frame->state().active);
  QTest::keyClick(Form->LV, Qt::Key_Menu);
  QMenu* menu = Form->LV->findChild<QMenu*>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, Patience));
  // Qt reports the window activated as its menu opens; reported inactive, Orca says nothing of it.
  EXPECT_FALSE(frame->state().active);
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, Patience));
  EXPECT_TRUE(frame->state().active);
}

} // namespace
