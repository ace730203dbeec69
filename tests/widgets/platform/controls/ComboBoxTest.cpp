// The drop-down list: twelve lines that scroll in every style, the wheel that picks only with the
// focus, and under a screen reader the reader's own keys on the open list that never pick, and the keys
// that move on the closed list and have the item said, picking only on Enter. The reader's tests run
// with Qt's accessibility bridge on (tests/reader-bus.sh); the closed list's keys also without.

#include "AppStyle.h"
#include "ReaderNotices.h"

#include "support/ActiveWindow.h"

#include "platform/controls/ComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {

TEST(ComboBox, DropsTwelveLinesThatScrollInEveryStyle) {
  for (const char* styleName : {"Fusion", "Windows"}) {
    const TAppStyle style(styleName);
    QWidget form;
    form.resize(200, 200);
    auto* list = new platform::ComboBox(&form);
    for (int item = 0; item < 33; ++item) {
      list->AddItem(QStringLiteral("Element %1").arg(item, 2, 10, QLatin1Char('0')));
    }
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000)) << styleName;
    const int rowHeight = view->sizeHintForRow(0);
    EXPECT_GE(view->viewport()->height(), 12 * rowHeight) << styleName;
    EXPECT_LT(view->viewport()->height(), 13 * rowHeight) << styleName;
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0) << styleName;
    list->hidePopup();
  }
}

TEST(ComboBox, TheWheelPicksOnlyWithTheFocus) {
  QWidget form;
  auto* list = new platform::ComboBox(&form);
  auto* other = new QPushButton(QStringLiteral("Next"), &form);
  other->move(0, 40);
  for (const char* item : {"Ag", "Al", "Ar"}) {
    list->AddItem(QString::fromLatin1(item));
  }
  list->setCurrentIndex(1);
  form.show();
  ASSERT_TRUE(WaitForActiveWindow(&form));
  other->setFocus();
  const QSignalSpy clicks(list, &platform::ComboBox::Click);
  const auto turn = [list] {
    const QPointF at(list->width() / 2.0, list->height() / 2.0);
    QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
  };
  turn();
  EXPECT_EQ(list->currentIndex(), 1);
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_FALSE(list->hasFocus());
  list->setFocus();
  ASSERT_TRUE(list->hasFocus());
  turn();
  EXPECT_EQ(list->currentIndex(), 2);
  EXPECT_EQ(clicks.count(), 1);
}

class ComboBoxHeard : public HeardFixture {};

TEST_F(ComboBoxHeard, TheReadersKeysOnTheOpenListNeverPick) {
  Show(Hydrogen);
  Form->cboESymbol->setFocus();
  Form->cboESymbol->showPopup();
  QAbstractItemView* view = Form->cboESymbol->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, Patience));
  // The items are read spelled, as they are not drawn.
  QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(view)->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name), "capital A, g");
  EXPECT_EQ(Form->cboESymbol->itemText(0), "Ag");

  view->setCurrentIndex(view->model()->index(1, 0));
  // Qt asks whether a key is a shortcut before a reader sees the key, and its list picked then: the
  // Enter that Orca keeps for its "where am I" (with Caps Lock, which it keeps too, in its laptop
  // layout) picked the item.
  QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(view, &check);
  EXPECT_TRUE(view->isVisible());
  // Keys the reader keeps that reach the program late, when the reader was slow to answer for them:
  // the keypad's Enter ("where am I"), and Enter with Insert held (the status bar command).
  QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyPress(view, Qt::Key_Insert);
  QTest::keyClick(view, Qt::Key_Return);
  QTest::keyRelease(view, Qt::Key_Insert);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(Quiz().AttemptedCount, 0);
  // The learner's own Enter picks.
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_FALSE(view->isVisible());
  EXPECT_EQ(Quiz().AttemptedCount, 1);
  EXPECT_EQ(Form->cboESymbol->currentText(), "Al");
  // Nor does a late keypad Enter press Next: the verdict stays, and so does the question.
  ASSERT_EQ(Focus(), Form->btnNext);
  QTest::keyClick(Form->btnNext, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(
      QAccessible::queryAccessibleInterface(Form->btnNext)->text(QAccessible::Description).startsWith("Wrong."));
  EXPECT_EQ(Form->lblQnElement->text(), "Hydrogen");
}

// The same test runs offscreen, where no assistive technology is active, and under the reader's bus.
class ComboBoxClosedList : public MainWindowFixture {
protected:
  void SetUp() override {
    Notices.clear();
    Previous = QAccessible::installUpdateHandler(Hear);
    MainWindowFixture::SetUp();
  }
  void TearDown() override { QAccessible::installUpdateHandler(Previous); }

  QAccessible::UpdateHandler Previous = nullptr;
};

TEST_F(ComboBoxClosedList, KeysMoveUnderAssistiveTechnologyAndPickWithout) {
  const bool active = ReaderActive();
  ASSERT_EQ(active, qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
  const struct {
    Qt::Key Key;
    const char* Shown;
    const char* Said;
  } cases[] = {
      {Qt::Key_Down, "Ag", "capital A, g"}, {Qt::Key_End, "Zn", "capital Z, n"}, {Qt::Key_C, "C", "capital C"}};
  Show(Hydrogen);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "active " << active << ", key " << c.Key);
    Next({Helium});
    const int attempted = Quiz().AttemptedCount;
    Form->cboESymbol->setFocus();
    QTest::keyClick(Form->cboESymbol, c.Key);
    EXPECT_EQ(Form->cboESymbol->currentText(), c.Shown);
    if (active) {
      // Moved and said, not answered; Enter answers with it.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !Notices.isEmpty() && Notices.last() == c.Said; }, Patience));
      EXPECT_EQ(Quiz().AttemptedCount, attempted);
      EXPECT_TRUE(Form->cboESymbol->isEnabled());
      QTest::keyClick(Form->cboESymbol, Qt::Key_Return);
    }
    // Without it the key answered at once, as it always has.
    EXPECT_EQ(Quiz().AttemptedCount, attempted + 1);
    EXPECT_EQ(Focus(), Form->btnNext);
    EXPECT_EQ(Form->cboESymbol->currentText(), c.Shown);
  }
  // The keypad's Enter on Next asks the next question, unless a reader keeps that key for itself.
  Random->Push({Lithium});
  QTest::keyClick(Form->btnNext, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Form->lblQnElement->text(), active ? "Helium" : "Lithium");
}

} // namespace
