// Enter on the program's controls: a focused button pressed once a press, and an edit box's handler
// offered Enter as Windows types it.

#include "platform/controls/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Keys, EnterPressesAFocusedButtonOncePerPress) {
  QWidget window;
  QPushButton button(&window);
  platform::PressOnEnter(&button);
  QSignalSpy clicks(&button, &QPushButton::clicked);
  window.show();
  QTest::keyClick(&button, Qt::Key_Return);
  QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks.count(), 2);
  // Enter held down arrives as further presses flagged as auto-repeat, the last argument here. The
  // count stays at the 2 made by Return and the keypad's Enter, so holding the key cannot click
  // again and again.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
  QApplication::sendEvent(&button, &repeat);
  EXPECT_EQ(clicks.count(), 2);
}

// Each case sends one key with its modifiers and records the character passed to the handler: 13
// for Enter alone, with Shift or from the keypad, 10 with Control. With Alt or Meta held nothing
// is recorded, even when Control is down too.
TEST(Keys, EnterReachesAnEditBoxHandlerAsWindowsTypesIt) {
  const struct {
    Qt::KeyboardModifiers Held;
    Qt::Key Key;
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
    // Cleared for each case, or Alt with Return would still show the 10 left by Control with Enter
    // before it.
    seen = 0;
    QTest::keyClick(&edit, c.Key, c.Held);
    EXPECT_EQ(seen, c.Seen) << "modifiers " << c.Held.toInt() << ", key " << c.Key;
  }
}

} // namespace
