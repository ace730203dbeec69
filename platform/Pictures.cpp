#include "Pictures.h"

#include <QBitmap>
#include <QImage>

#include <stdexcept>

namespace platform {

namespace {
QRgb KeyColour(const QImage& image) { return image.pixel(0, image.height() - 1); }

QPixmap Transparent(QImage image, QRgb key) {
  // In a picture with a colour table (the program's 16-colour pictures) the transparent colour is an
  // entry of the table, cleared in one step, and Qt converts the pixels once as it makes the pixmap;
  // masking such a picture goes over it pixel by pixel, which cost more than the rest of the
  // pictures' loading. A picture without a table is masked.
  if (image.colorCount() > 0) {
    QList<QRgb> colours = image.colorTable();
    for (QRgb& colour : colours) {
      if (colour == key) {
        colour = qRgba(0, 0, 0, 0);
      }
    }
    image.setColorTable(colours);
    return QPixmap::fromImage(image);
  }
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
