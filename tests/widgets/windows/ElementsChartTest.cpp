// The periodic table of a learner's elements: the arrow keys among the drilled elements and what a reader
// hears of each, a click that takes an element, and cells on whole device pixels without blends at each
// scale, with a screenshot.

#include "StoredRunsFixture.h"

#include "quiz/PeriodicTable.h"
#include "windows/ElementsChart.h"
#include "windows/ElementsU.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace {

class ElementsChart : public StoredRunsFixture {};

TEST_F(ElementsChart, ArrowKeysMoveAmongTheDrilledElementsAndAReaderHearsEach) {
  TfrmElements window(nullptr);
  const std::array<TElementFigure, quiz::ElementCount> figures = FiguresOf({{"Na", 9, 7}, {"K", 2, 0}, {"Au", 1, 1}});
  window.SetElements("Ada", figures);
  window.show();
  ASSERT_TRUE(WaitForActiveWindow(&window));
  ASSERT_EQ(QApplication::focusWidget(), window.Table);

  QAccessibleInterface* list = Reader(window.Table);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), quiz::ElementCount);
  EXPECT_EQ(list->child(Sodium - 1)->text(QAccessible::Name), "Sodium, capital N, a: 7 of 9 right");
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Hydrogen, capital H: not asked yet");
  EXPECT_EQ(list->child(20)->text(QAccessible::Name), "Gold, capital A, u: 1 of 1 right");
  EXPECT_EQ(list->child(Sodium - 1)->role(), QAccessible::ListItem);
  EXPECT_EQ(list->indexOfChild(list->child(Sodium - 1)), Sodium - 1);
  // The window says which elements were missed most, and the table leaves it to the window, so that
  // a reader says it once as the window opens and then the element with the focus.
  EXPECT_EQ(Reader(&window)->text(QAccessible::Description),
            "Most missed: Potassium, 2 of 2 wrong; Sodium, 2 of 9 wrong.");
  EXPECT_EQ(list->text(QAccessible::Description), "");

  // From hydrogen: along the rows and on to the next, down to the nearest element below, and back.
  const struct {
    Qt::Key Key;
    const char* Element;
  } moves[] = {
      {Qt::Key_Right, "Helium"}, {Qt::Key_Right, "Lithium"}, {Qt::Key_Down, "Sodium"},   {Qt::Key_Right, "Magnesium"},
      {Qt::Key_Down, "Calcium"}, {Qt::Key_Right, "Iron"},    {Qt::Key_Down, "Silver"},   {Qt::Key_Down, "Gold"},
      {Qt::Key_Up, "Silver"},    {Qt::Key_Left, "Krypton"},  {Qt::Key_Left, "Bromine"},  {Qt::Key_End, "Lead"},
      {Qt::Key_Right, "Lead"},   {Qt::Key_Home, "Hydrogen"}, {Qt::Key_Left, "Hydrogen"}, {Qt::Key_Up, "Hydrogen"},
  };
  for (const auto& move : moves) {
    QTest::keyClick(window.Table, move.Key);
    const QString name = QString::fromLatin1(quiz::ElementTable()[window.Table->Current()].Name.data());
    EXPECT_TRUE(name.startsWith(QLatin1String(move.Element))) << move.Element << " got " << name.toStdString();
    QAccessibleInterface* focused = list->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->state().focused);
    EXPECT_TRUE(focused->text(QAccessible::Name).startsWith(QLatin1String(move.Element)));
  }
  // A click takes the element under it.
  QTest::mouseClick(window.Table, Qt::LeftButton, {}, window.Table->CellRect(19).center().toPoint());
  EXPECT_EQ(window.Table->Current(), Potassium);
}

TEST_F(ElementsChart, ScreenCellsLieOnWholeDevicePixelsWithoutBlends) {
  TfrmElements window(nullptr);
  window.SetElements("Ada", FiguresOf({{"Na", 9, 7}, {"K", 2, 0}}));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage shown = window.Table->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = shown.devicePixelRatio();
  for (const int number : {1, 11, 19, 26, 58}) {
    SCOPED_TRACE(number);
    const QRectF cell = window.Table->CellRect(number);
    const QRectF device(cell.topLeft() * ratio, cell.size() * ratio);
    EXPECT_NEAR(device.left(), std::round(device.left()), 1e-6);
    EXPECT_NEAR(device.top(), std::round(device.top()), 1e-6);
    EXPECT_NEAR(device.width(), std::round(device.width()), 1e-6);
    // A line across the cell above its texts: the ground, the frame and the fill, and no blend.
    const int y = qRound(device.top() + 2 * ratio);
    QSet<QRgb> colours;
    for (int x = qRound(device.left()) - 1; x <= qRound(device.right()); ++x) {
      colours.insert(shown.pixel(x, y));
    }
    EXPECT_LE(colours.size(), 3) << ratio;
  }
  const QPixmap screenshot = window.grab();
  const QString scale = QString::number(screenshot.devicePixelRatio()).replace(QLatin1Char('.'), QLatin1Char('_'));
  QSaveFile file(QDir(QStringLiteral(ET_ARTIFACTS)).filePath(QStringLiteral("elements-%1x.png").arg(scale)));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && screenshot.save(&file, "PNG") && file.commit());
}

} // namespace
