// The shaped window component on real forms: the property rules, the outline the form takes, the drag
// by the picture, and on a real X server the shape the window itself is cut to.

#include "support/QtPrinting.h"

#include "components/ZKShapedForm.h"
#include "platform/windowing/FormBorder.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// A form holding the component, as a test builds it: a 4 x 3 picture whose border is the key colour.
class ZKShapedForm : public ::testing::Test {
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

TEST_F(ZKShapedForm, StartsPlainWithItsDesignedValues) {
  EXPECT_FALSE(Component->Active());
  EXPECT_TRUE(Component->AlwaysMove());
  EXPECT_EQ(Component->CaptionColor(), 0);
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Plain);
  EXPECT_THROW(TZKShapedForm(nullptr), std::invalid_argument);
}

TEST_F(ZKShapedForm, FalseOnANeverShapedFormGivesARectangleAndKeepsTheFrame) {
  Form.show();
  Component->SetActive(false);
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Restored);
  EXPECT_TRUE(platform::HasFrame(&Form));
  EXPECT_EQ(Form.mask(), QRegion(0, 0, Form.frameGeometry().width(), Form.frameGeometry().height()));
}

TEST_F(ZKShapedForm, TrueWithoutAPictureChangesNothing) {
  Component->SetActive(true);
  EXPECT_TRUE(Component->Active());
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Plain);
  EXPECT_TRUE(platform::HasFrame(&Form));
  EXPECT_TRUE(Form.mask().isEmpty());
}

TEST_F(ZKShapedForm, ShapesToThePictureAtItsPlaceAndGivesTheFrameBack) {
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

TEST_F(ZKShapedForm, RestoringTheFrameTakesTheShapeOffTheWindowItself) {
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

TEST_F(ZKShapedForm, EveryAssignmentComputesTheOutlineAgain) {
  Component->setPixmap(SmallPicture());
  Component->SetActive(true);
  QImage wider = SmallPicture().toImage();
  wider.setPixel(1, 2, qRgb(0, 0, 0));
  Component->setPixmap(QPixmap::fromImage(wider));
  Component->SetActive(true);
  EXPECT_TRUE((Form.mask() ^ (QRegion(8, 10, 2, 1) + QRegion(8, 11, 1, 1))).isEmpty());
}

TEST_F(ZKShapedForm, OffsetWalksOutToTheForm) {
  QWidget panel(&Form);
  panel.setGeometry(10, 20, 60, 50);
  auto* nested = new TZKShapedForm(&panel);
  nested->move(5, 5);
  nested->setPixmap(SmallPicture());
  nested->SetActive(true);
  EXPECT_EQ(Form.mask(), QRegion(16, 26, 2, 1));
}

TEST_F(ZKShapedForm, AllKeyPictureLosesTheFrameAndKeepsNoRegion) {
  QImage blank(5, 5, QImage::Format_RGB32);
  blank.fill(Qt::magenta);
  Component->setPixmap(QPixmap::fromImage(blank));
  Component->SetActive(true);
  EXPECT_FALSE(platform::HasFrame(&Form));
  EXPECT_TRUE(Form.mask().isEmpty());
}

TEST_F(ZKShapedForm, OutlineBeyondTheStorageIsRefused) {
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

TEST_F(ZKShapedForm, PictureThatIsNoBitmapFailsAfterTheFrameIsGone) {
  QPicture drawing;
  QPainter painter(&drawing);
  painter.drawLine(0, 0, 10, 10);
  painter.end();
  Component->setPicture(drawing);
  EXPECT_THROW(Component->SetActive(true), std::runtime_error);
  EXPECT_FALSE(platform::HasFrame(&Form));
  EXPECT_TRUE(Form.mask().isEmpty());
}

TEST_F(ZKShapedForm, DesignerOnlyRecordsTheValue) {
  Component->setPixmap(SmallPicture());
  Component->SetDesigning(true);
  Component->SetActive(true);
  EXPECT_TRUE(Component->Active());
  EXPECT_TRUE(platform::HasFrame(&Form));
  EXPECT_EQ(Component->State(), TZKShapedForm::TShapeState::Plain);
}

TEST_F(ZKShapedForm, PressOnTheCaptionColourDrags) {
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
TEST(ZKShapedFormOnX11, RestoredFormShowsWholeAfterGrowing) {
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

} // namespace
