// The elements window of one learner: its numbers in the learner's locale, and the cells showing names,
// symbols or both as the learner chooses.

#include "StoredRunsFixture.h"

#include "windows/ElementsChart.h"
#include "windows/ElementsU.h"

#include <QRadioButton>

namespace {

class ElementsU : public StoredRunsFixture {};

TEST_F(ElementsU, NumbersFollowTheLearnersLocale) {
  struct TLocaleGuard {
    explicit TLocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TLocaleGuard() { QLocale::setDefault(QLocale::c()); }
  } german(QLocale(QLocale::German, QLocale::Germany));
  TfrmElements window(nullptr);
  window.SetElements("Ada", FiguresOf({{"Na", 1234, 1000}}));
  EXPECT_EQ(window.Table->ItemName(Sodium), "Sodium, capital N, a: 1.000 of 1.234 right");
  EXPECT_EQ(window.lblMissed->text(), "Most missed: Sodium, 234 of 1.234 wrong.");
}

TEST_F(ElementsU, NamesSymbolsOrBothAreShownAsChosen) {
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
  // A choice's key makes it at once, and the focus then finds it chosen, as a reader says it.
  bool checkedAsFocused = false;
  const QMetaObject::Connection watch =
      QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
        checkedAsFocused = now == window.rbSymbols && window.rbSymbols->isChecked();
      });
  QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
  QObject::disconnect(watch);
  EXPECT_EQ(window.Table->Shown(), TElementsChart::TShown::Symbols);
  EXPECT_TRUE(checkedAsFocused);
  const QImage symbols = sodium();
  EXPECT_NE(both, names);
  EXPECT_NE(names, symbols);
  EXPECT_NE(symbols, both);
}

} // namespace
