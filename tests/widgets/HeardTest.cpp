// What a screen reader says without the focus moving, as Orca hears it: a notice of the status bar
// shown for a moment. Each question as it comes in every way of asking, the item a closed list moves
// to while assistive technology runs, the results' row as the list opens and what a sort did; the
// reader's own keys on the open list never pick, and a menu leaves its window unannounced. They run
// with Qt's accessibility bridge on (tests/reader-bus.sh); the closed list's keys also without.

#include "MainWindowFixture.h"

#include "platform/controls/ComboBox.h"
#include "windows/ResultsMenu.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMenu>

namespace {

constexpr int Patience = 10000;

// Every notice shown since the test began, as a reader is told of it.
QStringList Notices;

// Whether assistive technology is active: with Qt's bridge asked for, it is once the bridge has found
// the accessibility bus, a moment after the application starts.
bool ReaderActive() {
  if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
    return QAccessible::isActive();
  }
  return QTest::qWaitFor([] { return QAccessible::isActive(); }, Patience);
}

void Hear(QAccessibleEvent* event) {
  QAccessibleInterface* shown = event->accessibleInterface();
  if (event->type() == QAccessible::ObjectShow && shown && shown->role() == QAccessible::Notification) {
    Notices << shown->text(QAccessible::Name);
  }
}

class Heard : public MainWindowFixture {
protected:
  void SetUp() override {
    Notices.clear();
    // Qt tells of accessible events only while assistive technology is active, which its bridge is
    // under a screen reader's session (tests/reader-bus.sh); the events then come here.
    Previous = QAccessible::installUpdateHandler(Hear);
    if (!ReaderActive()) {
      GTEST_SKIP() << "needs Qt's accessibility bridge on, as tests/reader-bus.sh runs it";
    }
    MainWindowFixture::SetUp();
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    QAccessible::installUpdateHandler(Previous);
  }

  // Waits for text to be the last notice; what came before it is passed over.
  [[nodiscard]] static bool Said(const QString& text) {
    return QTest::qWaitFor([&] { return !Notices.isEmpty() && Notices.last() == text; }, Patience);
  }
  void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(widget, key, modifiers);
  }

  QAccessible::UpdateHandler Previous = nullptr;
};

TEST_F(Heard, EveryQuestionIsSaidWhereTheFocusStays) {
  Show(Hydrogen);
  // At the start, once the window is active, with the focus on Next.
  EXPECT_TRUE(Said("Select the symbol of the element: Hydrogen"));
  EXPECT_EQ(Focus(), Form->btnNext);

  // Enter on Next: the focus stays there.
  Random->Push({Helium});
  PressKey(Form->btnNext, Qt::Key_Return);
  EXPECT_TRUE(Said("Select the symbol of the element: Helium"));
  EXPECT_EQ(Focus(), Form->btnNext);

  // A change of question type from the keyboard: the focus stays on the radio item.
  Form->radQnType->Button(1)->setFocus();
  Random->Push({Lithium, 0, 1, 3, 4, 0});
  PressKey(Form->radQnType->Button(1), Qt::Key_Right);
  EXPECT_TRUE(Said("Click the symbol of the element: Lithium"));
  EXPECT_EQ(Focus(), Form->radQnType->Button(2));
  // The choices are heard spelled, as drawn.
  EXPECT_EQ(Form->chkA->Caption(), "Li");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->chkA)->text(QAccessible::Name), "capital L, i");

  // A change of test: the symbol shown is spelled.
  Random->Push({Helium, 0, 1, 3, 4, 0});
  Form->radTest->Button(1)->setFocus();
  PressKey(Form->radTest->Button(1), Qt::Key_Left);
  EXPECT_TRUE(Said("Click the name of the element: capital H, e"));

  // The text box takes the focus and is read by the question, which is not said twice.
  const qsizetype before = Notices.size();
  ChooseQuestionType(0, {Lithium});
  EXPECT_EQ(Focus(), Form->txtResponse);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->txtResponse)->text(QAccessible::Name),
            "Type in the name of the element and Press Enter: capital L, i");
  EXPECT_EQ(Notices.size(), before);
}

TEST_F(Heard, TheReadersKeysOnTheOpenListNeverPick) {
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
class ClosedList : public MainWindowFixture {
protected:
  void SetUp() override {
    Notices.clear();
    Previous = QAccessible::installUpdateHandler(Hear);
    MainWindowFixture::SetUp();
  }
  void TearDown() override { QAccessible::installUpdateHandler(Previous); }

  QAccessible::UpdateHandler Previous = nullptr;
};

TEST_F(ClosedList, KeysMoveUnderAssistiveTechnologyAndPickWithout) {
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

TEST_F(Heard, TheResultsRowIsSaidAsTheListOpensAndASortSaysWhatItDid) {
  Store({storage::ResultOfRun("Bob", 3, 10, 45000.5), storage::ResultOfRun("Ada", 4, 10, 45001.5)});
  Show(Hydrogen);
  QTest::keyClick(Window.get(), Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form->LV->hasFocus(); }, Patience));
  // The first row is current and selected, so a reader has a row to read.
  EXPECT_EQ(Form->LV->currentIndex().row(), 0);
  EXPECT_TRUE(Form->LV->selectionModel()->isRowSelected(0));
  EXPECT_TRUE(Notices.last().startsWith("Date ")) << Notices.last().toStdString();
  EXPECT_TRUE(Notices.last().contains(", Name Bob, Correct 3, Attempted 10, % 30")) << Notices.last().toStdString();

  const struct {
    Qt::Key Key;
    const char* Said;
  } moves[] = {{Qt::Key_Space, "sorted by Date, newest first"},
               {Qt::Key_Space, "sorted by Date, oldest first"},
               {Qt::Key_Right, nullptr},
               {Qt::Key_Return, "sorted by Name, A to Z"},
               {Qt::Key_Space, "sorted by Name, Z to A"}};
  for (const auto& move : moves) {
    PressKey(Form->LV, move.Key);
    if (move.Said) {
      EXPECT_TRUE(Said(move.Said)) << move.Said;
    }
  }
  EXPECT_EQ(Window->ResultRows().Text(0, TResultsModel::colName), "Bob");
}

TEST_F(Heard, TheWindowIsNotActiveToAReaderWhileItsMenuIsOpen) {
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
