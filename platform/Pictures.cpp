#include "Pictures.h"

#include <QBitmap>
#include <QImage>

#include <stdexcept>

namespace platform {

namespace {
QRgb KeyColour(const QImage& image) { return image.pixel(0, image.height() - 1); }

QPixmap Transparent(const QImage& image, QRgb key) {
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
  return pixmap;
}
} // namespace

QImage LoadPicture(const QString& path) {
  QImage image(path);
  if (image.isNull()) {
    throw std::runtime_error("Unable to load the picture " + path.toStdString());
  }
  return image;
}

QPixmap TransparentPicture(const QString& path) {
  const QImage image = LoadPicture(path);
  return Transparent(image, KeyColour(image));
}

QIcon GlyphIcon(const QString& path, int imageCount) {
  const QImage strip = LoadPicture(path);
  const int width = strip.width() / imageCount;
  // One transparent colour serves the whole strip.
  const QRgb key = KeyColour(strip);
  QIcon icon;
  icon.addPixmap(Transparent(strip.copy(0, 0, width, strip.height()), key), QIcon::Normal);
  if (imageCount > 1) {
    icon.addPixmap(Transparent(strip.copy(width, 0, width, strip.height()), key), QIcon::Disabled);
  }
  return icon;
}

} // namespace platform
