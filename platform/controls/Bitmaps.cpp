#include "Bitmaps.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <stdexcept>
#include <vector>

namespace platform {

namespace {
QRgb KeyColour(const QImage& image) { return image.pixel(0, image.height() - 1); }

// The picture with every pixel of the key colour fully transparent (premultiplied, so no colour is
// left in it to blend). In a picture with a colour table (the program's 16-colour pictures) the key is
// an entry of the table, cleared in one step before the one conversion; any other goes pixel by pixel.
QImage Cleared(QImage picture, QRgb key) {
  if (picture.colorCount() > 0) {
    QList<QRgb> colours = picture.colorTable();
    for (QRgb& colour : colours) {
      if ((colour & 0xFFFFFFU) == (key & 0xFFFFFFU)) {
        colour = 0;
      }
    }
    picture.setColorTable(colours);
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & 0xFFFFFFU) == (key & 0xFFFFFFU)) {
        line[x] = 0;
      }
    }
  }
  return image;
}

// For each device pixel along one side, the picture pixel that covers it.
std::vector<int> Sources(int length, qreal ratio) {
  std::vector<int> sources;
  sources.reserve(static_cast<std::size_t>(qRound(length * ratio)));
  for (int pixel = 0; pixel < length; ++pixel) {
    for (int device = qRound(pixel * ratio); device < qRound((pixel + 1) * ratio); ++device) {
      sources.push_back(pixel);
    }
  }
  return sources;
}

QImage Resampled(const QImage& picture, const QSize& size) {
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y * source.height() / size.height()));
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      to[x] = from[x * source.width() / size.width()];
    }
  }
  return image;
}

qreal RatioOf(const QWidget* widget) { return widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio(); }

// Each size an icon is asked for is drawn afresh by nearest neighbour; QIcon's own engine would
// smooth a picture that has no image of that size.
class TPictureIconEngine final : public QIconEngine {
public:
  TPictureIconEngine(QImage normal, QImage disabled) : Normal(std::move(normal)), Disabled(std::move(disabled)) {}

  QIconEngine* clone() const override { return new TPictureIconEngine(Normal, Disabled); }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return Normal.size().boundedTo(size); }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const QImage& picture = mode == QIcon::Disabled && !Disabled.isNull() ? Disabled : Normal;
    const qreal ratio = static_cast<qreal>(size.height()) / picture.height();
    const qreal widthRatio = static_cast<qreal>(size.width()) / picture.width();
    // Asked for the picture's size times a ratio, draw whole device pixels; otherwise fill the size.
    QPixmap pixmap = QPixmap::fromImage(qFuzzyCompare(ratio, widthRatio) ? ScaledToDevice(picture, ratio)
                                                                         : Resampled(picture, size));
    if (mode == QIcon::Disabled && Disabled.isNull()) {
      QStyleOption option;
      option.palette = QApplication::palette();
      pixmap = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
    }
    return pixmap;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), drawn);
  }

private:
  QImage Normal;
  QImage Disabled;
};
} // namespace

QImage LoadPicture(const QString& path) {
  QImage image(path);
  if (image.isNull()) {
    throw std::runtime_error("Unable to load the picture " + path.toStdString());
  }
  return image;
}

QImage ScaledToDevice(const QImage& picture, qreal ratio) {
  if (qFuzzyCompare(ratio, 1.0)) {
    return picture;
  }
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const std::vector<int> columns = Sources(source.width(), ratio);
  const std::vector<int> rows = Sources(source.height(), ratio);
  QImage image(static_cast<int>(columns.size()), static_cast<int>(rows.size()), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(rows[static_cast<std::size_t>(y)]));
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      to[x] = from[columns[static_cast<std::size_t>(x)]];
    }
  }
  return image;
}

QPixmap DevicePixmap(const QImage& picture, const QWidget* widget) {
  const qreal ratio = RatioOf(widget);
  QPixmap pixmap = QPixmap::fromImage(ScaledToDevice(picture, ratio));
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

QImage PictureOf(const QPixmap& pixmap) {
  const qreal ratio = pixmap.devicePixelRatio();
  if (qFuzzyCompare(ratio, 1.0)) {
    return pixmap.toImage();
  }
  const QImage device = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The first device pixel of each picture pixel is that picture pixel.
  const QSize size(qRound(device.width() / ratio), qRound(device.height() / ratio));
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(device.constScanLine(qRound(y * ratio)));
    auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      to[x] = from[qRound(x * ratio)];
    }
  }
  return picture;
}

QPixmap TransparentPicture(const QString& path, const QWidget* widget) {
  const QImage image = LoadPicture(path);
  return DevicePixmap(Cleared(image, KeyColour(image)), widget);
}

QIcon GlyphIcon(const QString& path, int imageCount) {
  const QImage strip = LoadPicture(path);
  const int width = strip.width() / imageCount;
  // One transparent colour serves the whole strip.
  const QRgb key = KeyColour(strip);
  const QImage normal = Cleared(strip.copy(0, 0, width, strip.height()), key);
  const QImage disabled = imageCount > 1 ? Cleared(strip.copy(width, 0, width, strip.height()), key) : QImage();
  return QIcon(new TPictureIconEngine(normal, disabled));
}

} // namespace platform
