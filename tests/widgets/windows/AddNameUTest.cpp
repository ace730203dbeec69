// The name dialog, a form shaped by its picture: the picture and its outline, its frame, the focus in
// the name, the paint where windows are not cut, the ways it closes with the name, what a screen reader
// finds in it, and on a scaled screen its outline and its picture in step, without a blend of the
// picture's transparent colour, with a screenshot.

#include "DialogOutline.h"
#include "ReaderTree.h"
#include "Screenshots.h"

#include "support/ModalAnswer.h"
#include "support/QtPrinting.h"

#include "components/OutlineScan.h"
#include "components/ZKShapedForm.h"
#include "platform/controls/Bitmaps.h"
#include "platform/windowing/FormBorder.h"
#include "resources/PictureNames.h"
#include "windows/AddNameU.h"

#include <QLineEdit>
#include <QToolButton>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTransform>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(AddNameU, PictureIsSixteenColoursWithTheShieldOutline) {
  const QImage picture(QStringLiteral(":/pictures/name-dialog.bmp"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(200, 200));
  EXPECT_EQ(picture.colorCount(), 16);
  EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFFU, 0xFF00FFU);
  components::TOutlineStore store;
  components::ScanOutline(
      200, 200, [&picture](int x, int y) { return picture.pixel(x, y) & 0xFFFFFFU; }, 0, 0, store);
  const std::vector<components::TOutlineRect> outline(store.Stored().begin(), store.Stored().end());
  EXPECT_EQ(outline.size(), 187U);
  EXPECT_EQ(outline, ExpectedDialogOutline());
}

// Types text as key presses that carry it, for characters no key of a test keyboard has.
void Type(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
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
  const TModalAnswer answer([&](QWidget*) { act(dialog); });
  dialog.exec();
  EXPECT_TRUE(answer->Shown);
  EXPECT_FALSE(dialog.isVisible());
  return AddNameU::PlayerName;
}

TEST(AddNameU, IsAFramelessShieldWithTheFocusInTheName) {
  QWidget owner;
  TfrmName dialog(&owner);
  EXPECT_EQ(dialog.windowTitle(), "Add your name");
  EXPECT_EQ(dialog.size(), QSize(200, 200));
  EXPECT_FALSE(platform::HasFrame(&dialog));
  EXPECT_TRUE((dialog.mask() ^ RegionOf(ExpectedDialogOutline())).isEmpty());
  EXPECT_EQ(dialog.mask(), RegionOf(ExpectedDialogOutline()));
  EXPECT_TRUE(dialog.ZKShapedForm1->Active());
  EXPECT_TRUE(dialog.ZKShapedForm1->AlwaysMove());
  EXPECT_EQ(dialog.txtName->maxLength(), 20);
  EXPECT_EQ(dialog.txtName->geometry(), QRect(30, 134, 137, 21));
  EXPECT_EQ(dialog.SpeedButton1->geometry(), QRect(165, 10, 16, 15));
  const TModalAnswer answer([&](QWidget*) {
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtName);
    dialog.close();
  });
  dialog.exec();
}

// Where the window system does not cut windows to their shape, the dialog itself leaves everything
// outside the shield fully transparent: not a pixel of the picture's key colour shows.
TEST(AddNameU, PaintsTheShieldAloneWhereWindowsAreNotCut) {
  if (platform::MaskCutsWindow()) {
    GTEST_SKIP() << "the window system cuts the window to its shape; the end-to-end test checks it";
  }
  QWidget owner;
  TfrmName dialog(&owner);
  const QRegion shield = RegionOf(ExpectedDialogOutline());
  const QImage painted = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(painted.size(), QSize(200, 200));
  int wrong = 0;
  QString first;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const QRgb pixel = painted.pixel(x, y);
      const bool inside = shield.contains(QPoint(x, y));
      if (qAlpha(pixel) != (inside ? 255 : 0) || (inside && (pixel & 0xFFFFFFU) == 0xFF00FFU)) {
        if (wrong++ == 0) {
          first = QStringLiteral("%1,%2 is #%3").arg(x).arg(y).arg(pixel, 8, 16, QChar('0'));
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "first: " << first.toStdString();
}

TEST(AddNameU, EveryWayOutTakesTheName) {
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

TEST(AddNameU, EnterWithCtrlOrAltDoesNotClose) {
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              QTest::keyClicks(dialog.txtName, QStringLiteral("Emmy"));
              for (const Qt::KeyboardModifiers held : {Qt::ControlModifier, Qt::AltModifier}) {
                QTest::keyClick(dialog.txtName, Qt::Key_Return, held);
                EXPECT_TRUE(dialog.isVisible()) << held.toInt();
              }
              EXPECT_EQ(dialog.txtName->text(), "Emmy");
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "Emmy");
}

TEST(AddNameU, EscapeNeitherClosesNorChangesTheText) {
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              QTest::keyClicks(dialog.txtName, QStringLiteral("Lise"));
              QTest::keyClick(dialog.txtName, Qt::Key_Escape);
              EXPECT_TRUE(dialog.isVisible());
              EXPECT_EQ(dialog.txtName->text(), "Lise");
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "Lise");
}

TEST(AddNameU, TakesTwentyCharactersThatWindows1252Holds) {
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              QTest::keyClicks(dialog.txtName, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
              EXPECT_EQ(dialog.txtName->text().size(), 20);
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              Type(dialog.txtName, QStringLiteral("Zo\u00eb \u65e5\u20ac"));
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "Zo\xeb \x80");
}

TEST(AddNameU, APasteTakesItsFirstLineInLettersWindows1252Holds) {
  const struct {
    const char* Before; // typed first, the cursor left after its first character when Mid is set
    bool Mid;
    const char16_t* Pasted;
    const char16_t* Shown;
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

TEST(AddNameU, ToAReaderTheNameBoxHasThePromptOfThePicture) {
  TfrmName dialog(nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(Name(&dialog), "Add your name");
  EXPECT_EQ(Name(dialog.txtName), "Please type your name:");
  EXPECT_EQ(Name(dialog.SpeedButton1), "Close");
  EXPECT_FALSE(InTree(dialog.ZKShapedForm1));
  ExpectEveryControlNamed(&dialog, 3);
}

const QRgb Magenta = qRgb(255, 0, 255);

TEST(AddNameU, ScreenShieldOutlineAndPictureAgreeAtEveryScale) {
  TfrmName dialog(nullptr);
  const QRegion outline = dialog.mask();
  ASSERT_FALSE(outline.isEmpty());
  const QImage picture = platform::LoadPicture(QLatin1String(pictures::NameDialog));
  for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
    // The region the window system gets, as Qt scales it, beside the picture as it is drawn.
    const QRegion native = QTransform::fromScale(ratio, ratio).map(outline);
    const QImage device = platform::ScaledToDevice(picture, ratio);
    ASSERT_EQ(device.size(), QSize(qRound(200 * ratio), qRound(200 * ratio))) << ratio;
    int disagreeing = 0;
    for (int y = 0; y < device.height(); ++y) {
      for (int x = 0; x < device.width(); ++x) {
        disagreeing += native.contains(QPoint(x, y)) == ((device.pixel(x, y) & 0xFFFFFFU) == (Magenta & 0xFFFFFFU));
      }
    }
    EXPECT_EQ(disagreeing, 0) << "at " << ratio;
    EXPECT_EQ(Unexpected(ColoursOf(device), ColoursOf(picture)), "") << "at " << ratio;
  }
  // The component reads the picture at its own size, whatever the screen.
  EXPECT_EQ(platform::PictureOf(platform::DevicePixmap(picture, nullptr)).convertToFormat(QImage::Format_ARGB32),
            picture.convertToFormat(QImage::Format_ARGB32));
}

TEST(AddNameU, ScreenShieldShowsNoMagentaNorABlendOfIt) {
  TfrmName dialog(nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QImage shown = dialog.ZKShapedForm1->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const qreal ratio = dialog.devicePixelRatioF();
  const QRegion native = QTransform::fromScale(ratio, ratio).map(dialog.mask());
  const QSet<QRgb> allowed = PictureColours(QLatin1String(pictures::NameDialog), {});
  QSet<QRgb> inside;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (native.contains(QPoint(x, y))) {
        inside.insert(shown.pixel(x, y));
      }
    }
  }
  EXPECT_EQ(Unexpected(inside, allowed), "") << "at " << ratio;
  KeepScreenshot(dialog, "name-dialog");
}

} // namespace
