// The shaped window component on real forms, and the name dialog built on it: its outline, its
// property rules, the drag, and the ways the dialog closes with the name.

#include "support/ModalAnswer.h"
#include "support/QtPrinting.h"

#include "components/OutlineScan.h"
#include "components/ZKShapedForm.h"
#include "platform/FormFrame.h"
#include "windows/AddNameU.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

struct TRun {
  int FirstRow;
  int LastRow;
  int FirstColumn;
  int LastColumn;
};

// The dialog picture's outline: for each band of rows, the first and last column of its one run.
const TRun DialogRuns[] = {
    {4, 4, 12, 184},     {5, 136, 11, 185},   {137, 143, 12, 184}, {144, 146, 13, 183}, {147, 148, 14, 182},
    {149, 150, 15, 181}, {151, 152, 16, 180}, {153, 154, 17, 179}, {155, 155, 18, 178}, {156, 157, 19, 177},
    {158, 158, 20, 176}, {159, 159, 21, 175}, {160, 160, 22, 174}, {161, 161, 23, 173}, {162, 162, 24, 172},
    {163, 163, 25, 171}, {164, 164, 26, 170}, {165, 165, 27, 169}, {166, 166, 28, 168}, {167, 167, 29, 167},
    {168, 168, 30, 166}, {169, 169, 32, 164}, {170, 170, 33, 163}, {171, 171, 34, 162}, {172, 172, 35, 161},
    {173, 173, 37, 159}, {174, 174, 38, 158}, {175, 175, 40, 156}, {176, 176, 42, 154}, {177, 177, 44, 152},
    {178, 178, 46, 150}, {179, 179, 48, 148}, {180, 180, 50, 146}, {181, 181, 53, 143}, {182, 182, 56, 140},
    {183, 183, 59, 137}, {184, 184, 61, 135}, {185, 185, 63, 132}, {186, 186, 67, 127}, {187, 187, 69, 122},
    {188, 188, 74, 117}, {189, 190, 79, 105},
};

std::vector<components::TOutlineRect> ExpectedDialogOutline() {
  std::vector<components::TOutlineRect> rects;
  for (const TRun& run : DialogRuns) {
    for (int row = run.FirstRow; row <= run.LastRow; ++row) {
      rects.push_back({run.FirstColumn, row, run.LastColumn + 1, row + 1});
    }
  }
  return rects;
}

QRegion RegionOf(const std::vector<components::TOutlineRect>& rects, QPoint offset = {}) {
  QRegion region;
  for (const auto& rect : rects) {
    region += QRect(QPoint(rect.Left, rect.Top) + offset, QPoint(rect.Right - 1, rect.Bottom - 1) + offset);
  }
  return region;
}

TEST(DialogPicture, IsSixteenColoursWithTheShieldOutline) {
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

// A form holding the component, as a test builds it: a 4 x 3 picture whose border is the key colour.
class ShapedForm : public ::testing::Test {
protected:
  void SetUp() override {
    Form.resize(120, 90);
    Component = new TZKShapedForm(&Form);
    Component->move(7, 9);
  }

  // key, key, key, key / key, black, red, key / key, key, key, key
  static QPixmap SmallPicture() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    image.setPixel(1, 1, qRgb(0, 0, 0));
    image.setPixel(2, 1, qRgb(255, 0, 0));
    return QPixmap::fromImage(image);
  }

  QWidget Form;
  TZKShapedForm* Component = nullptr;
};

TEST_F(ShapedForm, StartsPlainWithItsDesignedValues) {
  EXPECT_FALSE(Component->Active());
  EXPECT_TRUE(Component->AlwaysMove());
  EXPECT_EQ(Component->CaptionColor(), 0);
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Plain);
  EXPECT_THROW(TZKShapedForm(nullptr), std::invalid_argument);
}

TEST_F(ShapedForm, FalseOnANeverShapedFormGivesARectangleAndKeepsTheFrame) {
  Form.show();
  Component->SetActive(false);
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Restored);
  EXPECT_TRUE(platform::HasFrame(&Form));
  EXPECT_EQ(Form.mask(), QRegion(0, 0, Form.frameGeometry().width(), Form.frameGeometry().height()));
}

TEST_F(ShapedForm, TrueWithoutAPictureChangesNothing) {
  Component->SetActive(true);
  EXPECT_TRUE(Component->Active());
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Plain);
  EXPECT_TRUE(platform::HasFrame(&Form));
  EXPECT_TRUE(Form.mask().isEmpty());
}

TEST_F(ShapedForm, ShapesToThePictureAtItsPlaceAndGivesTheFrameBack) {
  Component->setPixmap(SmallPicture());
  Component->SetActive(true);
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Shaped);
  EXPECT_FALSE(platform::HasFrame(&Form));
  EXPECT_EQ(Form.mask(), QRegion(8, 10, 2, 1));
  EXPECT_EQ(Component->size(), QSize(4, 3));
  // Assigning again computes the outline again.
  Component->SetActive(false);
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Restored);
  EXPECT_TRUE(platform::HasFrame(&Form));
  EXPECT_TRUE(Form.mask().isEmpty());
}

TEST_F(ShapedForm, RestoringTheFrameTakesTheShapeOffTheWindowItself) {
  Component->setPixmap(SmallPicture());
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  Component->SetActive(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  EXPECT_EQ(Form.windowHandle()->mask(), QRegion(8, 10, 2, 1));
  // Where the window system does not cut the window, the picture paints only inside the outline.
  const bool seeThrough = !platform::MaskCutsWindow();
  EXPECT_EQ(Form.testAttribute(Qt::WA_TranslucentBackground), seeThrough);
  EXPECT_EQ(Component->mask(), seeThrough ? QRegion(1, 1, 2, 1) : QRegion());
  Component->SetActive(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  EXPECT_TRUE(platform::HasFrame(&Form));
  EXPECT_TRUE(Form.mask().isEmpty());
  EXPECT_TRUE(Form.windowHandle()->mask().isEmpty());
  EXPECT_FALSE(Form.testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_FALSE(Form.testAttribute(Qt::WA_NoSystemBackground));
  EXPECT_TRUE(Component->mask().isEmpty());
}

TEST_F(ShapedForm, EveryAssignmentComputesTheOutlineAgain) {
  Component->setPixmap(SmallPicture());
  Component->SetActive(true);
  QImage wider = SmallPicture().toImage();
  wider.setPixel(1, 2, qRgb(0, 0, 0));
  Component->setPixmap(QPixmap::fromImage(wider));
  Component->SetActive(true);
  EXPECT_TRUE((Form.mask() ^ (QRegion(8, 10, 2, 1) + QRegion(8, 11, 1, 1))).isEmpty());
}

TEST_F(ShapedForm, OffsetWalksOutToTheForm) {
  QWidget panel(&Form);
  panel.setGeometry(10, 20, 60, 50);
  auto* nested = new TZKShapedForm(&panel);
  nested->move(5, 5);
  nested->setPixmap(SmallPicture());
  nested->SetActive(true);
  EXPECT_EQ(Form.mask(), QRegion(16, 26, 2, 1));
}

TEST_F(ShapedForm, AllKeyPictureLosesTheFrameAndKeepsNoRegion) {
  QImage blank(5, 5, QImage::Format_RGB32);
  blank.fill(Qt::magenta);
  Component->setPixmap(QPixmap::fromImage(blank));
  Component->SetActive(true);
  EXPECT_FALSE(platform::HasFrame(&Form));
  EXPECT_TRUE(Form.mask().isEmpty());
}

TEST_F(ShapedForm, OutlineBeyondTheStorageIsRefused) {
  QImage stripes(1000, 60, QImage::Format_RGB32);
  for (int x = 0; x < 1000; ++x) {
    for (int y = 0; y < 60; ++y) {
      stripes.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  Component->setPixmap(QPixmap::fromImage(stripes));
  Component->SetActive(true);
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Shaped);
  EXPECT_FALSE(platform::HasFrame(&Form));
  EXPECT_TRUE(Form.mask().isEmpty());
}

TEST_F(ShapedForm, PictureThatIsNoBitmapFailsAfterTheFrameIsGone) {
  QPicture drawing;
  QPainter painter(&drawing);
  painter.drawLine(0, 0, 10, 10);
  painter.end();
  Component->setPicture(drawing);
  EXPECT_THROW(Component->SetActive(true), std::runtime_error);
  EXPECT_FALSE(platform::HasFrame(&Form));
  EXPECT_TRUE(Form.mask().isEmpty());
}

TEST_F(ShapedForm, DesignerOnlyRecordsTheValue) {
  Component->setPixmap(SmallPicture());
  Component->SetDesigning(true);
  Component->SetActive(true);
  EXPECT_TRUE(Component->Active());
  EXPECT_TRUE(platform::HasFrame(&Form));
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Plain);
}

TEST_F(ShapedForm, PressOnTheCaptionColourDrags) {
  Component->setPixmap(SmallPicture());
  Component->SetActive(true);
  Form.move(100, 100);
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  const QPoint black(1, 1);
  const QPoint red(2, 1);
  const auto drag = [this](QPoint from) {
    const QPoint start = Form.pos();
    QTest::mousePress(Component, Qt::LeftButton, {}, from);
    QTest::mouseMove(Component, from + QPoint(30, 20));
    QTest::mouseRelease(Component, Qt::LeftButton, {}, from + QPoint(30, 20));
    return Form.pos() - start;
  };
  const struct {
    bool Active;
    bool AlwaysMove;
    int CaptionColor;
    QPoint At;
    bool Moves;
  } cases[] = {
      {true, false, 0, black, true}, {true, false, 0, red, false},           {true, false, 0x0000FF, red, true},
      {true, true, 0, red, true},    {true, false, -16777201, black, false}, // a system colour is never a pixel's
  };
  for (const auto& c : cases) {
    Component->SetAlwaysMove(c.AlwaysMove);
    Component->SetCaptionColor(c.CaptionColor);
    EXPECT_EQ(drag(c.At), c.Moves ? QPoint(30, 20) : QPoint(0, 0)) << c.CaptionColor << " " << c.At.x();
  }
  // Not active: no press drags, whatever AlwaysMove says.
  Component->SetActive(false);
  Component->SetAlwaysMove(true);
  EXPECT_EQ(drag(black), QPoint(0, 0));
}

// What the X server shows at a point of the screen, in the root window's own pixels.
QRgb OnScreen(QPoint at) {
  return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixel(0, 0) & 0xFFFFFFU;
}

// Waits up to ten seconds, handling events, for the condition to hold.
bool WaitUntil(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(10'000);
  while (!condition()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QTest::qWait(20);
  }
  return true;
}

// On a real X server: a form shaped and then restored shows whole, also once it has grown past the
// size it had while shaped (the X window must not keep an old shape rectangle).
TEST(ShapedFormOnX11, RestoredFormShowsWholeAfterGrowing) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "needs an X server: the X shape of a window shows only there";
  }
  QWidget form;
  form.setAutoFillBackground(true);
  QPalette green = form.palette();
  green.setColor(QPalette::Window, QColor(0, 160, 0));
  form.setPalette(green);
  form.setGeometry(40, 40, 120, 90);
  auto* component = new TZKShapedForm(&form);
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(QColor(255, 0, 255));
  picture.setPixel(1, 1, qRgb(0, 0, 0));
  component->setPixmap(QPixmap::fromImage(picture));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto showsForm = [&form](QPoint inForm) { return OnScreen(form.mapToGlobal(inForm)) == 0x00A000U; };
  ASSERT_TRUE(WaitUntil([&] { return showsForm({100, 70}); }));

  component->SetActive(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(WaitUntil([&] { return !showsForm({100, 70}); })) << "the shape does not cut the window";

  component->SetActive(false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.resize(240, 180);
  EXPECT_TRUE(WaitUntil([&] {
    return showsForm({100, 70}) && showsForm({200, 150});
  })) << "the restored form shows only part of itself";
}

// Types text as key presses that carry it, for characters no key of a test keyboard has.
void Type(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
  }
}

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

TEST(NameDialog, IsAFramelessShieldWithTheFocusInTheName) {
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
TEST(NameDialog, PaintsTheShieldAloneWhereWindowsAreNotCut) {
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

TEST(NameDialog, EveryWayOutTakesTheName) {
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
                EXPECT_TRUE(dialog.isVisible()) << held.toInt();
              }
              EXPECT_EQ(dialog.txtName->text(), "Emmy");
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "Emmy");
}

TEST(NameDialog, EscapeNeitherClosesNorChangesTheText) {
  EXPECT_EQ(NameAfter([](TfrmName& dialog) {
              QTest::keyClicks(dialog.txtName, QStringLiteral("Lise"));
              QTest::keyClick(dialog.txtName, Qt::Key_Escape);
              EXPECT_TRUE(dialog.isVisible());
              EXPECT_EQ(dialog.txtName->text(), "Lise");
              QTest::keyClick(dialog.txtName, Qt::Key_Return);
            }),
            "Lise");
}

TEST(NameDialog, TakesTwentyCharactersThatWindows1252Holds) {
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

TEST(NameDialog, APasteTakesItsFirstLineInLettersWindows1252Holds) {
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
    const QString pasted = QString::fromUtf16(c.Pasted);
    QGuiApplication::clipboard()->setText(pasted);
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
        << pasted.toStdString();
  }
}

} // namespace
