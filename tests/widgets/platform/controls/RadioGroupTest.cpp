// The radio group: its item index kept in range, and Click at every change, from code or the mouse.

#include "platform/controls/RadioGroup.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(RadioGroup, ItemIndexIsClampedAndClickFollowsEveryChange) {
  platform::RadioGroup group;
  group.SetItems({"Text Box", "Drop Down", "Multichoice"});
  group.SetColumns(3);
  QSignalSpy clicks(&group, &platform::RadioGroup::Click);
  // Clicks is the running total since the spy was attached, not a count per step. With three items
  // 7 is cut to 2 and -5 to -1, each a change that clicks once; the repeated 1 and -1 change
  // nothing, so the total stays.
  const struct {
    int Set;
    int Expected;
    int Clicks;
  } cases[] = {{1, 1, 1}, {1, 1, 1}, {7, 2, 2}, {-5, -1, 3}, {-1, -1, 3}, {0, 0, 4}};
  for (const auto& c : cases) {
    group.SetItemIndex(c.Set);
    EXPECT_EQ(group.ItemIndex(), c.Expected) << c.Set;
    EXPECT_EQ(clicks.count(), c.Clicks) << c.Set;
    // At -1 no item matches, so every button must be unchecked.
    for (int item = 0; item < 3; ++item) {
      EXPECT_EQ(group.Button(item)->isChecked(), item == c.Expected);
    }
  }
  group.resize(313, 35);
  group.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
  // The last case left item 0 chosen, so this press is a change and takes the total from 4 to 5.
  QTest::mouseClick(group.Button(2), Qt::LeftButton);
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_EQ(clicks.count(), 5);
}

} // namespace
