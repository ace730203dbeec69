// What a scaled screen shows: pictures in whole device pixels without a blend of their transparent
// colour, and the name dialog's outline and its picture in step. The suite runs again at
// QT_SCALE_FACTOR 1.5 and 2, and leaves screenshots of the windows.

#include "MainWindowFixture.h"
#include "Screenshots.h"

#include "platform/controls/Bitmaps.h"
#include "platform/controls/Link.h"
#include "resources/PictureNames.h"
#include "windows/AboutU.h"

#include "components/ZKShapedForm.h"
#include "windows/AddNameU.h"
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QLineEdit>
#include <QToolButton>

#include <QLabel>
#include <QTransform>

namespace {

using MainWindow = MainWindowFixture;

const QRgb Magenta = qRgb(255, 0, 255);

TEST(Screen, ShieldOutlineAndPictureAgreeAtEveryScale) {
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

TEST(Screen, ShieldShowsNoMagentaNorABlendOfIt) {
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

TEST_F(MainWindow, ScreenPicturesAreCrisp) {
  Show(Helium);
  Pick(Form->cboESymbol, "He");
  ASSERT_TRUE(Form->imgTick->isVisible());
  const QRgb face = Form->pnlMain->palette().color(QPalette::Window).rgb();
  const struct {
    QLabel* Label;
    const char* Path;
  } shown[] = {{Form->imgTarvin, pictures::Tarvin}, {Form->imgTick, pictures::Tick}};
  for (const auto& picture : shown) {
    const QImage shown = picture.Label->grab().toImage();
    EXPECT_EQ(Unexpected(ColoursOf(shown), PictureColours(QString::fromLatin1(picture.Path), {face})), "")
        << picture.Path;
  }
  KeepScreenshot(*Window, "main-window");
}

TEST(Screen, AboutBoxLeavesAScreenshot) {
  TAboutBox box(nullptr);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  KeepScreenshot(box, "about-box");
}

} // namespace
