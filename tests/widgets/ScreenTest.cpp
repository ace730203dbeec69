// What a scaled screen shows: pictures in whole device pixels without a blend of their transparent
// colour, the name dialog's outline and its picture in step, and panels wide enough for their texts.
// The suite runs again at QT_SCALE_FACTOR 1.5 and 2, and leaves screenshots of the windows.

#include "MainWindowFixture.h"

#include "platform/controls/Bitmaps.h"
#include "platform/controls/Link.h"
#include "platform/controls/StatusBar.h"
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

#include <QDir>
#include <QLabel>
#include <QSaveFile>
#include <QSet>
#include <QTransform>

namespace {

using MainWindow = MainWindowFixture;

QSet<QRgb> ColoursOf(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  QSet<QRgb> colours;
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      colours.insert(argb.pixel(x, y));
    }
  }
  return colours;
}

// A picture's colours and what may show through its transparent ones.
QSet<QRgb> PictureColours(const QString& path, std::initializer_list<QRgb> behind) {
  const QImage picture = platform::LoadPicture(path);
  const QRgb key = picture.pixel(0, picture.height() - 1);
  QSet<QRgb> colours = ColoursOf(picture);
  colours.remove(key);
  for (const QRgb colour : behind) {
    colours.insert(colour);
  }
  return colours;
}

std::string Unexpected(const QSet<QRgb>& seen, const QSet<QRgb>& allowed) {
  std::string text;
  for (const QRgb colour : seen - allowed) {
    text += QString::number(colour, 16).toStdString() + " ";
  }
  return text;
}

QString ScaleName(qreal ratio) { return QString::number(ratio).replace(QLatin1Char('.'), QLatin1Char('_')) + "x"; }

// Written whole under its name or not at all: the same window may be kept by runs side by side.
void KeepScreenshot(QWidget& window, const char* name) {
  const QPixmap shot = window.grab();
  QSaveFile file(QDir(QStringLiteral(ET_ARTIFACTS))
                     .filePath(QStringLiteral("%1-%2.png").arg(name, ScaleName(shot.devicePixelRatio()))));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && shot.save(&file, "PNG") && file.commit())
      << file.fileName().toStdString();
}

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

TEST(Screen, GlyphsAreCrispAtEveryScale) {
  const struct {
    const char* Path;
    int Images;
    QSize Size;
  } glyphs[] = {{pictures::Next, 2, {18, 18}}, {pictures::Results, 1, {16, 16}}, {pictures::Info, 1, {20, 20}}};
  for (const auto& glyph : glyphs) {
    const QIcon icon = platform::GlyphIcon(QString::fromLatin1(glyph.Path), glyph.Images);
    const QSet<QRgb> allowed = PictureColours(QString::fromLatin1(glyph.Path), {0});
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        if (mode == QIcon::Disabled && glyph.Images == 1) {
          continue;
        }
        const QPixmap pixmap = icon.pixmap(glyph.Size, ratio, mode);
        EXPECT_EQ(pixmap.size(), glyph.Size * ratio) << glyph.Path << " at " << ratio;
        EXPECT_EQ(Unexpected(ColoursOf(pixmap.toImage()), allowed), "") << glyph.Path << " at " << ratio;
      }
    }
  }
}

TEST(Screen, AboutBoxLeavesAScreenshot) {
  TAboutBox box(nullptr);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  KeepScreenshot(box, "about-box");
}

TEST_F(MainWindow, ScreenScorePanelFitsItsTexts) {
  Show(Helium);
  const QLabel* panel = Form->sBar->Panel(0);
  for (const char* text : {"None attempted", "100 / 100 = 100%", "65535 / 65535 = 100%", "1 / 2 = 50%"}) {
    Form->sBar->SetPanelText(0, QString::fromLatin1(text));
    QCoreApplication::processEvents();
    const int textWidth = panel->fontMetrics().horizontalAdvance(QString::fromLatin1(text));
    EXPECT_GE(panel->width(), 100) << text;
    // Clear of the sunken edge by a few pixels on either side.
    EXPECT_GE(panel->contentsRect().width() - textWidth, 6) << text;
  }
  EXPECT_EQ(Form->sBar->Panel(0)->width(), 100) << "as designed for a short text";
}

} // namespace
