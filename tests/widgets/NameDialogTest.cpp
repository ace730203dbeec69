// The name dialog, a form shaped by its picture: the picture and its outline, its frame, the focus in
// the name, the paint where windows are not cut, and the ways it closes with the name.

#include "DialogOutline.h"

#include "support/ModalAnswer.h"
#include "support/QtPrinting.h"

#include "components/OutlineScan.h"
#include "components/ZKShapedForm.h"
#include "platform/windowing/FormBorder.h"
#include "windows/AddNameU.h"

#include <QLineEdit>
#include <QToolButton>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(DialogPicture, IsSixteenColoursWithTheShieldOutline) {
  const QImage picture(QStringLiteral(":/pictures/name-dialog.bmp"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(200, 200));
  EXPECT_EQ(picture.colorCount(), 16);
  // The mask drops the alpha byte, so the corner is compared by red, green and blue alone. The
  // paint test further down looks for this same colour inside the shield.
  EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFFU, 0xFF00FFU);
  components::TOutlineStore store;
  // The callable hands the scan colours without alpha, in the same form as the corner check above.
  // The rectangles end up in the store, so it must live until they are copied out of it.
  components::ScanOutline(
      200, 200, [&picture](int x, int y) { return picture.pixel(x, y) & 0xFFFFFFU; }, 0, 0, store);
  const std::vector<components::TOutlineRect> outline(store.Stored().begin(), store.Stored().end());
  EXPECT_EQ(outline.size(), 187U);
  // Vectors compare element by element, so the scan has to give the same rectangles in the same
  // order, not merely cover the same pixels.
  EXPECT_EQ(outline, ExpectedDialogOutline());
}

// Types text as key presses that carry it, for characters no key of a test keyboard has.
void Type(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    // With no real key code, the edit box has only the text of the press to go by. The loop goes
    // by UTF-16 units, so a character outside the basic plane would arrive as two presses.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
  }
}

// Qt's Wayland clipboard keeps what is put here to the end of the process (see tests/lsan.supp).
void PutOnClipboard(const char16_t* text) { QGuiApplication::clipboard()->setText(QString::fromUtf16(text)); }

// Shows a fresh name dialog modally and lets `act` do what the learner does in it.
std::string NameAfter(const std::function<void(TfrmName&)>& act) {
  QWidget owner;
  TfrmName dialog(&owner);
  EXPECT_EQ(dialog.txtName->text(), "");
  // The answer has to stand before exec, which blocks in its own event loop until the dialog
  // closes. Since act runs during that loop, it must end by closing the dialog.
  const TModalAnswer answer([&](QWidget*) { act(dialog); });
  dialog.exec();
  EXPECT_TRUE(answer->Shown);
  EXPECT_FALSE(dialog.isVisible());
  // The result is what closing left in AddNameU::PlayerName, not what the edit box shows, so a way
  // out that forgets to store the name gives a stale one here.
  return AddNameU::PlayerName;
}

TEST(NameDialog, IsAFramelessShieldWithTheFocusInTheName) {
  QWidget owner;
  TfrmName dialog(&owner);
  EXPECT_EQ(dialog.windowTitle(), "Add your name");
  EXPECT_EQ(dialog.size(), QSize(200, 200));
  EXPECT_FALSE(platform::HasFrame(&dialog));
  // The symmetric difference keeps the pixels that lie in just one of the two regions, so it is
  // empty only if the mask has neither a pixel too many nor one too few.
  EXPECT_TRUE((dialog.mask() ^ RegionOf(ExpectedDialogOutline())).isEmpty());
  EXPECT_EQ(dialog.mask(), RegionOf(ExpectedDialogOutline()));
  EXPECT_TRUE(dialog.ZKShapedForm1->Active());
  EXPECT_TRUE(dialog.ZKShapedForm1->AlwaysMove());
  EXPECT_EQ(dialog.txtName->maxLength(), 20);
  EXPECT_EQ(dialog.txtName->geometry(), QRect(30, 134, 137, 21));
  EXPECT_EQ(dialog.SpeedButton1->geometry(), QRect(165, 10, 16, 15));
  const TModalAnswer answer([&](QWidget*) {
    // Focus exists only while the dialog is up and active, so it is checked from inside the modal
    // loop; the close that follows lets exec return.
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtName);
    dialog.close();
  });
  dialog.exec();
}

// Where the window system does not cut windows to their shape, the dialog itself leaves everything
// outside the shield fully transparent: not a pixel of the picture's key colour shows.
TEST(NameDialog, PaintsTheShieldAloneWhereWindowsAreNotCut) {
  if (platform::MaskCutsWindow()) {
    GTEST_SKIP() << "the window system cuts the window to its shape; the end-to-end test checks it";
  }
  QWidget owner;
  TfrmName dialog(&owner);
  const QRegion shield = RegionOf(ExpectedDialogOutline());
  // Unpremultiplied ARGB lets alpha and colour be read apart for each pixel.
  const QImage painted = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // The loops below index 200 by 200 pixels, so a picture of another size, such as one grabbed at
  // a higher device pixel ratio, has to stop the test here.
  ASSERT_EQ(painted.size(), QSize(200, 200));
  int wrong = 0;
  QString first;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const QRgb pixel = painted.pixel(x, y);
      const bool inside = shield.contains(QPoint(x, y));
      // Inside the shield a pixel must be opaque and not the key colour; outside it only the alpha
      // counts and must be 0. An opaque 0xFF00FF pixel thus fails on either side.
      if (qAlpha(pixel) != (inside ? 255 : 0) || (inside && (pixel & 0xFFFFFFU) == 0xFF00FFU)) {
        // All wrong pixels are counted but only the first is described, as alpha, red, green and
        // blue in hex: an opaque key colour at 3,4 reads "3,4 is #ffff00ff".
        if (wrong++ == 0) {
          first = QStringLiteral("%1,%2 is #%3").arg(x).arg(y).arg(pixel, 8, 16, QChar('0'));
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "first: " << first.toStdString();
}

TEST(NameDialog, EveryWayOutTakesTheName) {
  // A value from before makes a way out that stores nothing visible. The names below all differ
  // for the same reason: each would otherwise pass on the one left by the call before it.
  AddNameU::PlayerName = "earlier";
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              QTest::keyClicks(dialog.txtName, QStringLiteral("Ada"));
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "Ada");
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              QTest::keyClicks(dialog.txtName, QStringLiteral("Grace"));
              QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
            }),
            "Grace");
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              QTest::keyClicks(dialog.txtName, QStringLiteral("Marie"));
              dialog.close();
            }),
            "Marie");
  // Each showing starts empty; closing an empty one leaves the name empty.
  EXPECT_EQ(NameAfter([](TfrmName& dialog) { QTest::keyClick(dialog.txtName, Qt::Key_Return); }), "");
}

TEST(NameDialog, EnterWithCtrlOrAltDoesNotClose) {
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              QTest::keyClicks(dialog.txtName, QStringLiteral("Emmy"));
              for (const Qt::KeyboardModifiers held : {Qt::ControlModifier, Qt::AltModifier}) {
                QTest::keyClick(dialog.txtName, Qt::Key_Return, held);
                // Checked after each press, so the message names the modifier that closed the
                // dialog.
                EXPECT_TRUE(dialog.isVisible()) << held.toInt();
              }
              EXPECT_EQ(dialog.txtName->text(), "Emmy");
              // Return without a modifier closes the dialog, which both proves the key still works
              // and ends the modal loop.
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "Emmy");
}

TEST(NameDialog, EscapeNeitherClosesNorChangesTheText) {
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              QTest::keyClicks(dialog.txtName, QStringLiteral("Lise"));
              // A plain QDialog rejects itself on Escape, so the dialog has to hold this key back.
              QTest::keyClick(dialog.txtName, Qt::Key_Escape);
              EXPECT_TRUE(dialog.isVisible());
              EXPECT_EQ(dialog.txtName->text(), "Lise");
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "Lise");
}

TEST(NameDialog, TakesTwentyCharactersThatWindows1252Holds) {
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              // Of these 25 letters the edit box keeps the first 20, A to T, and ignores the rest.
              QTest::keyClicks(dialog.txtName, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
              EXPECT_EQ(dialog.txtName->text().size(), 20);
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              // The first accented letter is stored as the byte EB and the euro sign as 80. The
              // ideograph between them has no place in Windows-1252 and is dropped as it is typed,
              // not stored as a question mark.
              Type(dialog.txtName, QStringLiteral("Zo\u00eb \u65e5\u20ac"));
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "Zo\xeb \x80");
}

TEST(NameDialog, APasteTakesItsFirstLineInLettersWindows1252Holds) {
  const struct {
    const char* Before; // typed first, the cursor left after its first character when Mid is set
    bool Mid;
    const char16_t* Pasted;
    // Letters outside Windows-1252 lose their accent or stroke where a plain letter remains and
    // vanish otherwise. Tabs and control characters vanish too, and a paste that begins with a
    // line break gives nothing.
    const char16_t* Shown;
    // The same text as single Windows-1252 bytes: U+017D, for one, is stored as 8E.
    const char* Stored;
  } cases[] = {
      {"", false, u"\u0141ukasz Nowak", u"Lukasz Nowak", "Lukasz Nowak"},
      {"", false, u"Ada\tLovelace\r\nsecond line", u"AdaLovelace", "AdaLovelace"},
      {"", false, u"Erd\u0151s P\u00e1l", u"Erdos P\u00e1l", "Erdos P\xe1l"},
      {"", false, u"\u017dofie \u00d8st", u"\u017dofie \u00d8st", "\x8eofie \xd8st"},
      {"", false, u"\u65e5\u672c Kim\u0007", u" Kim", " Kim"},
      {"", false, u"\nAda", u"", ""},
      {"", false, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", u"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
      {"Ada", true, u"x\ny", u"Axda", "Axda"},
  };
  for (const auto& c : cases) {
    PutOnClipboard(c.Pasted);
    EXPECT_EQ(NameAfter([&c](TfrmName& dialog) {
                QTest::keyClicks(dialog.txtName, QString::fromLatin1(c.Before));
                if (c.Mid) {
                  // Typing leaves the cursor at the end, so it is moved back to show that a paste
                  // goes in at the cursor: "Ada" with "x" after its first letter becomes "Axda".
                  dialog.txtName->setCursorPosition(1);
                }
                QTest::keySequence(dialog.txtName, QKeySequence::Paste);
                EXPECT_EQ(dialog.txtName->text(), QString::fromUtf16(c.Shown)) << dialog.txtName->text().toStdString();
                QTest::keyClick(dialog.txtName, Qt::Key_Return);
              }),
              c.Stored)
        << QString::fromUtf16(c.Pasted).toStdString();
  }
}

} // namespace
