// A learner's elements from the results view: the menu item and Ctrl+E, one window per learner, the
// periodic table's cells in their places and colours, the arrow keys among the drilled elements and
// what a reader hears of each, in each locale, and sharp edges at each scale.

#include "StoredRunsFixture.h"

#include "quiz/PeriodicTable.h"
#include "storage/AnswersDb.h"
#include "windows/ElementsChart.h"
#include "windows/ElementsU.h"

#include <QDir>
#include <QRadioButton>
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace {

constexpr int Sodium = 11;
constexpr int Potassium = 19;

// Answers for the learner: each element's asked and right counts by symbol.
void StoreAnswersOf(const QString& path, const std::string& learner,
                    const std::vector<std::tuple<std::string, int, int>>& elements) {
  std::vector<storage::TAnswerRec> answers;
  for (const auto& [symbol, asked, right] : elements) {
    for (int i = 0; i < asked; ++i) {
      answers.push_back({"2024-03-15 10:00:00.000", learner, "symbols", "text box", symbol, symbol, i < right, 900});
    }
  }
  storage::StoreAnswers(path.toStdString(), answers);
}

class Elements : public StoredRunsFixture {
protected:
  void StoreTwoLearners() {
    Store(DailyRuns("Ada", {10, 12}) + DailyRuns("grace", {20}) + DailyRuns(" ADA ", {14}, 45010));
    StoreAnswersOf(DataFile("answers.db"), "Ada", {{"Na", 5, 4}, {"K", 2, 0}, {"Au", 3, 3}});
    StoreAnswersOf(DataFile("answers.db"), " ada", {{"Na", 4, 3}});
    StoreAnswersOf(DataFile("answers.db"), "grace", {{"H", 6, 1}});
  }

  static QList<TfrmElements*> Windows() { return StoredRunsFixture::Windows<TfrmElements>(); }
  static TfrmElements* WaitForElements() { return WaitForWindow<TfrmElements>(); }

  // The colour painted at a point of a cell's upper left, clear of its texts and its frame.
  static QRgb CellColour(TElementsChart* table, int atomicNumber) {
    const QImage shown = table->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRectF cell = table->CellRect(atomicNumber);
    const qreal ratio = shown.devicePixelRatio();
    return shown.pixel(qRound((cell.left() + 4) * ratio), qRound((cell.top() + 4) * ratio));
  }
};

TEST_F(Elements, CtrlEOnARowOpensTheLearnersTableAndOneWindowServesEachLearner) {
  StoreTwoLearners();
  OpenResults();
  GoToRow(0);
  QTest::keyClick(Form->LV, Qt::Key_Menu);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
  EXPECT_EQ(Form->mnuElements->text(), "E&lements of Ada");
  EXPECT_TRUE(Form->mnuElements->isVisible());
  QTest::keyClick(Menu(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Menu()->isVisible(); }, Patience));

  QTest::keyClick(Form->LV, Qt::Key_E, Qt::ControlModifier);
  TfrmElements* window = WaitForElements();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Elements of Ada");
  // Both spellings of the name: five and four answers to sodium, seven of them right.
  EXPECT_EQ(window->Table->Figures()[Sodium - 1], (TElementFigure{Sodium, 9, 7}));
  EXPECT_EQ(window->Table->Figures()[Potassium - 1], (TElementFigure{Potassium, 2, 0}));
  EXPECT_EQ(window->Table->Figures()[0].Asked, 0);
  ASSERT_TRUE(WaitForActiveWindow(window));
  EXPECT_EQ(QApplication::focusWidget(), window->Table);

  // The cells by atomic number: gold (79) is the 21st of the drill's table. Coloured by share, white
  // where never asked, plain where the drill asks nothing.
  EXPECT_EQ(CellColour(window->Table, 11), TElementsChart::ShareColour(78));
  EXPECT_EQ(CellColour(window->Table, 19), TElementsChart::ShareColour(0));
  EXPECT_EQ(CellColour(window->Table, 79), TElementsChart::ShareColour(100));
  EXPECT_EQ(CellColour(window->Table, 1), TElementsChart::NotAskedColour.rgb());
  EXPECT_EQ(CellColour(window->Table, 21), TElementsChart::PlainColour.rgb());
  EXPECT_EQ(CellColour(window->Table, 58), TElementsChart::PlainColour.rgb());
  EXPECT_NE(TElementsChart::ShareColour(0), TElementsChart::ShareColour(100));
  EXPECT_EQ(window->lblMissed->text(), "Most missed: Potassium, 2 of 2 wrong; Sodium, 2 of 9 wrong.");

  // The same learner's other row brings the same window, titled as that row shows the name; another
  // learner's gets one of its own. (The main window is not made active again: a Wayland client may
  // not take the focus from another of its windows.)
  Form->LV->setCurrentIndex(Form->LV->model()->index(3, 0));
  Form->mnuElements->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->windowTitle() == "Elements of  ADA "; }, Patience));
  EXPECT_EQ(Windows().size(), 1);
  Form->LV->setCurrentIndex(Form->LV->model()->index(2, 0));
  Form->mnuElements->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Windows().size() == 2; }, Patience));
  for (TfrmElements* shown : Windows()) {
    shown->close();
  }
}

TEST_F(Elements, TheRunInProgressOffersNoneAndNoAnswersFileShowsEveryElementNotAskedYet) {
  Store(DailyRuns("Ada", {10}));
  OpenResults();
  GoToRow(0);
  QTest::keyClick(Form->LV, Qt::Key_E, Qt::ControlModifier);
  TfrmElements* window = WaitForElements();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->lblMissed->text(), "No answers stored yet.");
  EXPECT_EQ(CellColour(window->Table, 11), TElementsChart::NotAskedColour.rgb());
  window->close();
  EXPECT_FALSE(QFile::exists(DataFile("answers.db")));

  // After an answer the run in progress has a row, whose learner has nothing stored.
  Form->btnResults->click();
  Pick(Form->cboESymbol, QString::fromStdString(Quiz().CorrectAnswer));
  Form->btnResults->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form->LV->isVisible(); }, Patience));
  Form->LV->setFocus();
  GoToRow(1);
  EXPECT_FALSE(Form->mnuElements->isEnabled());
}

TEST_F(Elements, ArrowKeysMoveAmongTheDrilledElementsAndAReaderHearsEach) {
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
  // The window and the table say which elements were missed most.
  EXPECT_EQ(Reader(&window)->text(QAccessible::Description),
            "Most missed: Potassium, 2 of 2 wrong; Sodium, 2 of 9 wrong.");
  EXPECT_EQ(list->text(QAccessible::Description), Reader(&window)->text(QAccessible::Description));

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

TEST_F(Elements, NumbersFollowTheLearnersLocale) {
  struct TLocaleGuard {
    explicit TLocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TLocaleGuard() { QLocale::setDefault(QLocale::c()); }
  } german(QLocale(QLocale::German, QLocale::Germany));
  TfrmElements window(nullptr);
  window.SetElements("Ada", FiguresOf({{"Na", 1234, 1000}}));
  EXPECT_EQ(window.Table->ItemName(Sodium), "Sodium, capital N, a: 1.000 of 1.234 right");
  EXPECT_EQ(window.lblMissed->text(), "Most missed: Sodium, 234 of 1.234 wrong.");
}

TEST_F(Elements, NamesSymbolsOrBothAreShownAsChosen) {
  TfrmElements window(nullptr);
  window.SetElements("Ada", FiguresOf({{"Na", 9, 7}}));
  window.show();
  ASSERT_TRUE(WaitForActiveWindow(&window));
  const auto sodium = [&] { return window.Table->grab(window.Table->CellRect(11).toAlignedRect()).toImage(); };
  const QImage both = sodium();
  EXPECT_EQ(window.Table->Shown(), TElementsChart::TShown::Both);
  QTest::mouseClick(window.rbNames, Qt::LeftButton);
  EXPECT_EQ(window.Table->Shown(), TElementsChart::TShown::Names);
  const QImage names = sodium();
  // A button's key clicks it a moment later, as the button is seen to go down.
  QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.Table->Shown() == TElementsChart::TShown::Symbols; }, Patience));
  const QImage symbols = sodium();
  EXPECT_NE(both, names);
  EXPECT_NE(names, symbols);
  EXPECT_NE(symbols, both);
}

TEST_F(Elements, ScreenCellsLieOnWholeDevicePixelsWithoutBlends) {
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
