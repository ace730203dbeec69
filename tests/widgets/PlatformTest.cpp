// The stand-ins for the desktop toolkit: the error guard, the radio group, the owner-drawn check box,
// Enter on buttons and the single-byte text conversion.

#include "support/ActiveWindow.h"
#include "support/ModalAnswer.h"
#include "support/QtPrinting.h"

#include "platform/application/AnsiText.h"
#include "platform/application/Application.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/DxfCheckBox.h"
#include "platform/controls/DxfGroupBox.h"
#include "platform/controls/Keys.h"
#include "platform/controls/RadioGroup.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ErrorGuard, ShowsTheMessageWithAFullStopAndGoesOn) {
  const struct {
    const char* Message;
    const char* Shown;
  } cases[] = {{"File not found", "File not found."}, {"Already ends.", "Already ends."}};
  for (const auto& c : cases) {
    const TModalAnswer answer(TModalAnswer::PressKey(Qt::Key_Return));
    // Guard catches what the callable throws and reports it by returning false; a callable that
    // runs to its end gives true. The answer is set up first because the message box is modal.
    EXPECT_FALSE(platform::Guard([&] { throw std::runtime_error(c.Message); }));
    EXPECT_TRUE(platform::Guard([] {}));
    EXPECT_TRUE(answer->Shown);
    EXPECT_EQ(answer->Caption, "Element Tarvin");
    // The full stop is added only where the message lacks one, so "Already ends." does not end in
    // two.
    EXPECT_EQ(answer->Text, c.Shown);
    EXPECT_EQ(answer->Icon, QMessageBox::Critical);
    EXPECT_EQ(answer->Buttons, QStringList({"OK"}));
  }
}

TEST(RadioGroup, ItemIndexIsClampedAndClickFollowsEveryChange) {
  platform::RadioGroup group;
  group.SetItems({"Text Box", "Drop Down", "Multichoice"});
  group.SetColumns(3);
  QSignalSpy clicks(&group, &platform::RadioGroup::Click);
  // The cases run in order on one group, and Clicks is the running total. Setting 1 twice clicks
  // once; 7 is clamped to 2, the last item, and clicks; -5 becomes -1, so the -1 after it changes
  // nothing.
  const struct {
    int Set;
    int Expected;
    int Clicks;
  } cases[] = {{1, 1, 1}, {1, 1, 1}, {7, 2, 2}, {-5, -1, 3}, {-1, -1, 3}, {0, 0, 4}};
  for (const auto& c : cases) {
    group.SetItemIndex(c.Set);
    EXPECT_EQ(group.ItemIndex(), c.Expected) << c.Set;
    EXPECT_EQ(clicks.count(), c.Clicks) << c.Set;
    for (int item = 0; item < 3; ++item) {
      // With an index of -1 this expects no button to be checked.
      EXPECT_EQ(group.Button(item)->isChecked(), item == c.Expected);
    }
  }
  group.resize(313, 35);
  group.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
  // The last case left item 0 checked, so this click is a change and brings the total from 4 to 5.
  QTest::mouseClick(group.Button(2), Qt::LeftButton);
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_EQ(clicks.count(), 5);
}

TEST(DxfCheckBox, GroupIsExclusiveWithoutEventsForTheOthersAndMayBeAllUp) {
  QWidget parent;
  platform::DxfCheckBox a(&parent);
  platform::DxfCheckBox b(&parent);
  platform::DxfCheckBox loose(&parent);
  // The two boxes exclude each other because they share an index under one parent. The third is
  // given no index, so it must keep its check whatever they do.
  a.SetGroupIndex(1);
  b.SetGroupIndex(1);
  loose.SetChecked(true);
  QSignalSpy clicksA(&a, &platform::DxfCheckBox::Click);
  QSignalSpy clicksB(&b, &platform::DxfCheckBox::Click);
  parent.show();

  QTest::mouseClick(&a, Qt::LeftButton);
  EXPECT_TRUE(a.Checked());
  EXPECT_EQ(clicksA.count(), 1);
  // Checking from code raises Click on the box itself, just as the mouse does, while the box it
  // pushes up changes silently: the count for a stays at 1.
  b.SetChecked(true);
  EXPECT_FALSE(a.Checked());
  EXPECT_EQ(clicksA.count(), 1);
  EXPECT_EQ(clicksB.count(), 1);
  EXPECT_TRUE(loose.Checked());
  // Clicking the checked box lifts it and leaves the group with none checked, unlike radio
  // buttons. That also counts as a Click.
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
    // Each button is released before the next is pressed, so every press starts with no other
    // button held.
    QTest::mousePress(&box, button);
    QTest::mouseRelease(&box, button);
  }
  // The next line indexes the second record, so a wrong count has to stop the test here.
  ASSERT_EQ(downs.count(), 3);
  EXPECT_EQ(downs[1][0].value<Qt::MouseButton>(), Qt::RightButton);
  box.SetCaption(QStringLiteral("A"));
  // The box takes its width from its caption, so the width is read between the two captions.
  const int narrow = box.width();
  box.SetCaption(QStringLiteral("Phosphorus"));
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
  // The grab covers the group's frame and title as well as the option, so none of them may turn
  // grey.
  EXPECT_EQ(group.grab().toImage(), enabled);
  // Though it looks enabled, the option is disabled along with its parent and must ignore the
  // click.
  QTest::mouseClick(&option, Qt::LeftButton);
  EXPECT_FALSE(option.Checked());
}

// The application's style for the length of a test.
struct TAppStyle {
  // The name is saved, not the pointer, because setStyle may delete the style object it replaces.
  explicit TAppStyle(const char* name) : Saved(QApplication::style()->name()) {
    QApplication::setStyle(QString::fromLatin1(name));
  }
  // Running in the destructor, this also puts the style back when a failed ASSERT leaves the test
  // early.
  ~TAppStyle() { QApplication::setStyle(Saved); }
  QString Saved;
};

TEST(ComboBox, DropsTwelveLinesThatScrollInEveryStyle) {
  for (const char* styleName : {"Fusion", "Windows"}) {
    // Declared before the form, so the form is destroyed first and the old style returns only
    // after it.
    const TAppStyle style(styleName);
    QWidget form;
    form.resize(200, 200);
    auto* list = new platform::ComboBox(&form);
    // Well over twelve items, "Element 00" to "Element 32", so the list has to scroll.
    for (int item = 0; item < 33; ++item) {
      list->AddItem(QStringLiteral("Element %1").arg(item, 2, 10, QLatin1Char('0')));
    }
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000)) << styleName;
    const int rowHeight = view->sizeHintForRow(0);
    // The row height depends on style and font, so the limits are counted in rows. With rows of 18
    // pixels the view must be at least 216 and less than 234 high: twelve whole rows and no
    // thirteenth.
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
  // Starting in the middle leaves room for a step either way, so a wheel that wrongly picks would
  // show. The spy is made later and does not count this change.
  list->setCurrentIndex(1);
  form.show();
  // A widget has the focus only while its window is active, so the checks below depend on this
  // wait.
  ASSERT_TRUE(WaitForActiveWindow(&form));
  other->setFocus();
  const QSignalSpy clicks(list, &platform::ComboBox::Click);
  const auto turn = [list] {
    const QPointF at(list->width() / 2.0, list->height() / 2.0);
    // An angle of -120 is one notch of the wheel towards the user, which picks the next item.
    QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
  };
  turn();
  EXPECT_EQ(list->currentIndex(), 1);
  EXPECT_EQ(clicks.count(), 0);
  // The wheel must not take the focus either, or a second notch would pick.
  EXPECT_FALSE(list->hasFocus());
  list->setFocus();
  ASSERT_TRUE(list->hasFocus());
  turn();
  EXPECT_EQ(list->currentIndex(), 2);
  EXPECT_EQ(clicks.count(), 1);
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
    // For a height of 18 the top is (18 - 13) / 2 = 2, which puts the points at 6,2 then 0,8 then
    // 6,14 and 12,8.
    const QPoint edges[] = {{6, top}, {0, top + 6}, {6, top + 12}, {12, top + 6}};
    for (const QPoint& edge : edges) {
      // The grab is in device pixels, so the point is scaled by the device pixel ratio before it
      // is read.
      const int grey = qGray(shown.pixel(edge * shown.devicePixelRatio()));
      // An edge has to stand out by 24 grey levels from the box's face and also from the form
      // around it; against just one of them it could still blend into the other.
      EXPECT_GE(std::abs(grey - qGray(face)), 24) << styleName << " at " << edge.x() << "," << edge.y();
      EXPECT_GE(std::abs(grey - qGray(background)), 24) << styleName << " at " << edge.x() << "," << edge.y();
    }
  }
}

TEST(Keys, EnterPressesAFocusedButtonOncePerPress) {
  QWidget window;
  QPushButton button(&window);
  platform::PressOnEnter(&button);
  QSignalSpy clicks(&button, &QPushButton::clicked);
  window.show();
  QTest::keyClick(&button, Qt::Key_Return);
  QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks.count(), 2);
  // The last argument marks the press as an auto-repeat, as from a key held down; it must not
  // click again.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
  QApplication::sendEvent(&button, &repeat);
  EXPECT_EQ(clicks.count(), 2);
}

TEST(Keys, EnterReachesAnEditBoxHandlerAsWindowsTypesIt) {
  const struct {
    Qt::KeyboardModifiers Held;
    Qt::Key Key;
    // Enter gives 13 alone or with Shift and 10 with Ctrl, from either Enter key. Alt or Meta
    // gives nothing, and Alt wins over Ctrl when both are held.
    int Seen; // the character the handler sees, 0 for none
  } cases[] = {
      {Qt::NoModifier, Qt::Key_Return, 13},     {Qt::KeypadModifier, Qt::Key_Enter, 13},
      {Qt::ShiftModifier, Qt::Key_Return, 13},  {Qt::ControlModifier, Qt::Key_Return, 10},
      {Qt::ControlModifier, Qt::Key_Enter, 10}, {Qt::AltModifier, Qt::Key_Return, 0},
      {Qt::AltModifier, Qt::Key_Enter, 0},      {Qt::ControlModifier | Qt::AltModifier, Qt::Key_Return, 0},
      {Qt::MetaModifier, Qt::Key_Return, 0},
  };
  QLineEdit edit;
  int seen = 0;
  platform::OnKeyPress(&edit, [&seen](QChar& key) { seen = key.unicode(); });
  edit.show();
  for (const auto& c : cases) {
    // Without the reset, a press that never reaches the handler would show the character of the
    // case before it.
    seen = 0;
    QTest::keyClick(&edit, c.Key, c.Held);
    EXPECT_EQ(seen, c.Seen) << "modifiers " << c.Held.toInt() << ", key " << c.Key;
  }
}

TEST(AnsiText, ConvertsWindows1252BothWays) {
  const QString text = QStringLiteral("Gr\u00fc\u00dfe \u20ac\u2019");
  const std::string bytes = platform::ToAnsi(text);
  // The literal is split because a hex escape takes in every hex digit that follows, so the "e"
  // would become part of the byte before it.
  EXPECT_EQ(bytes, "Gr\xfc\xdf"
                   "e \x80\x92");
  EXPECT_EQ(platform::FromAnsi(bytes), text);
  EXPECT_TRUE(platform::FitsAnsi(text));
  EXPECT_FALSE(platform::FitsAnsi(QStringLiteral("\u65e5\u672c")));
  // Each character without a place becomes one question mark and cannot be converted back, which
  // is what FitsAnsi tells beforehand.
  EXPECT_EQ(platform::ToAnsi(QStringLiteral("a\u65e5b")), "a?b");
}

} // namespace
