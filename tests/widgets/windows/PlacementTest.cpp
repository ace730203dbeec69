// The windows around the main window, placed over it and wholly on its screen: the sizes a learner
// meets, 1024x768 and larger, at scales 1, 1.5 and 2 (a screen of 1024x768 at scale 2 is 512x384 to
// the windows).

#include "windows/UtilsU.h"

#include <gtest/gtest.h>

#include <QDebug>

namespace {

struct TPlacement {
  const char* What;
  QSize Size;
  QSize Least;
  QRect Owner;
  QRect Area;
  QRect Placed;
};

// A frame of openbox's: 1 pixel at the sides and the bottom, a title bar of 20 at the top.
const QMargins Frame(1, 20, 1, 5);

TEST(Placement, AWindowGoesOverItsOwnerAndStaysWhollyOnTheScreen) {
  const TPlacement cases[] = {
      {"fits: over the middle of the owner",
       {300, 200},
       {100, 100},
       {100, 100, 520, 355},
       {0, 0, 1024, 768},
       {210, 185, 300, 200}},
      // The elements window centred on a main window at the left of 1024x768 stood out at the left.
      {"moved in at the left", {976, 610}, {488, 305}, {0, 50, 520, 355}, {0, 0, 1024, 768}, {1, 20, 976, 610}},
      {"moved in at the right and the bottom",
       {400, 300},
       {100, 100},
       {800, 600, 224, 168},
       {0, 0, 1024, 768},
       {623, 463, 400, 300}},
      // At scale 2 on 1024x768 (512x384) the elements window is made smaller, its frame on the screen.
      {"made smaller at scale 2", {976, 610}, {488, 305}, {0, 0, 260, 178}, {0, 0, 512, 384}, {1, 20, 510, 359}},
      // The progress window (1520x680 at scale 2 on 1280x1024, 760x340 to it) fits once moved in.
      {"moved in at scale 2", {760, 340}, {380, 170}, {0, 100, 520, 355}, {0, 0, 640, 512}, {1, 115, 638, 340}},
      // A panel at the top: the free area starts below it.
      {"below a panel", {300, 200}, {100, 100}, {0, 0, 300, 100}, {0, 30, 1024, 738}, {1, 50, 300, 200}},
      // Never below its least size: then its title bar stays on the screen.
      {"least size larger than the screen",
       {900, 700},
       {600, 500},
       {0, 0, 512, 384},
       {0, 0, 512, 384},
       {1, 20, 600, 500}},
  };
  for (const TPlacement& c : cases) {
    SCOPED_TRACE(c.What);
    const QRect placed = PlacedOver(c.Size, c.Least, Frame, c.Owner, c.Area);
    EXPECT_EQ(placed, c.Placed) << qPrintable(QDebug::toString(placed));
    if (c.Least.width() <= c.Area.width() - 2) {
      EXPECT_TRUE(c.Area.contains(placed.marginsAdded(Frame))) << c.What;
    }
  }
}

} // namespace
