// The results' row menu as a screen reader reads its items: each named by its text, with its key as the
// key binding Qt's bridge reports and as the description Orca says after the item, and pressed by a
// reader as a click presses it.

#include "StoredRunsFixture.h"

#include <QAccessible>
#include <QMenu>

namespace {

class AccessibleMenuItem : public StoredRunsFixture {};

TEST_F(AccessibleMenuItem, TheMenuReportsItsItemsAndTheProgressKeyToAReader) {
  Store(DailyRuns("Ada", {10}));
  OpenResults();
  GoToRow(0);
  QTest::keyClick(Form->LV, Qt::Key_Menu);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
  QAccessibleInterface* menu = Reader(Menu());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
  ASSERT_EQ(menu->childCount(), 4);
  QAccessibleInterface* progress = menu->child(0);
  EXPECT_EQ(progress->role(), QAccessible::MenuItem);
  EXPECT_EQ(progress->text(QAccessible::Name), "Progress of Ada");
  // The key of its action, as Qt's bridge reports it over AT-SPI.
  EXPECT_EQ(progress->text(QAccessible::Accelerator), "Ctrl+P");
  EXPECT_TRUE(progress->state().focused || progress->state().selected);
  EXPECT_EQ(menu->child(1)->text(QAccessible::Name), "Elements of Ada");
  EXPECT_EQ(menu->child(1)->text(QAccessible::Accelerator), "Ctrl+E");
  EXPECT_EQ(menu->child(2)->text(QAccessible::Name), "Export results...");
  EXPECT_EQ(menu->child(3)->text(QAccessible::Name), "Class...");
  Menu()->close();
}

TEST_F(AccessibleMenuItem, TheRowMenusItemsSayTheirKeys) {
  Store({storage::ResultOfRun("Bob", 3, 10, 45000.5)});
  Show(Hydrogen);
  QTest::keyClick(Window.get(), Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form->LV->hasFocus(); }, 10000));
  QTest::keyClick(Form->LV, Qt::Key_Menu);
  auto* menu = Form->LV->findChild<QMenu*>();
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 10000));
  QAccessibleInterface* progress = Reader(menu)->child(0);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->role(), QAccessible::MenuItem);
  EXPECT_EQ(progress->text(QAccessible::Name), "Progress of Bob");
  EXPECT_EQ(progress->text(QAccessible::Description), "(Ctrl+P)");
  EXPECT_TRUE(progress->state().focused);
  EXPECT_EQ(Reader(menu)->child(1)->text(QAccessible::Name), "Elements of Bob");
  EXPECT_EQ(Reader(menu)->child(1)->text(QAccessible::Description), "(Ctrl+E)");
  EXPECT_EQ(Reader(menu)->child(2)->text(QAccessible::Name), "Export results...");
  EXPECT_EQ(Reader(menu)->child(2)->text(QAccessible::Description), "");
  // Pressed by a reader, it opens the learner's progress as a click does.
  progress->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QWidget* shown = nullptr;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
          if (window->isVisible() && window->windowTitle() == "Progress of Bob") {
            shown = window;
          }
        }
        return shown != nullptr;
      },
      10000));
  if (shown) {
    shown->close();
  }
}

} // namespace
