/*
 * Turns a palette canvas into Qt images and encodes them as BMP, PNG or icon files. BMP output
 * keeps the palette indexes, while PNG and icon output pass through a 32-bit image in which one
 * chosen colour becomes transparent. An icon is assembled in memory, each size encoded first
 * because the directory needs the encoded lengths, and its file is opened only once every size has
 * succeeded.
 */
#include "ImageFiles.h"

#include <QBuffer>
#include <QFile>

namespace {
// 72 dots per inch, the usual neutral resolution, which the bitmaps have always stated.
constexpr int DotsPerMetre = 2835;
} // namespace

QImage IndexedImage(const TCanvas& canvas) {
  QImage image(canvas.Width(), canvas.Height(), QImage::Format_Indexed8);
  image.setDotsPerMeterX(DotsPerMetre);
  image.setDotsPerMeterY(DotsPerMetre);
  QList<QRgb> palette;
  // The order must match the values of TColor, since pixels are stored as bare indexes: Navy is 4
  // and picks the fifth entry.
  for (const TRgb& color : StandardPalette) {
    palette.push_back(qRgb(color.Red, color.Green, color.Blue));
  }
  image.setColorTable(palette);
  for (int y = 0; y < canvas.Height(); ++y) {
    // Qt pads rows to four bytes, so the address of each row is asked for, not computed from the
    // width.
    uchar* line = image.scanLine(y);
    for (int x = 0; x < canvas.Width(); ++x) {
      line[x] = static_cast<uchar>(canvas.At(x, y));
    }
  }
  return image;
}

QImage AlphaImage(const TCanvas& canvas, TColor transparent) {
  QImage image(canvas.Width(), canvas.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < canvas.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < canvas.Width(); ++x) {
      const TColor color = canvas.At(x, y);
      const TRgb value = ColorValue(color);
      line[x] = color == transparent ? qRgba(0, 0, 0, 0) : qRgb(value.Red, value.Green, value.Blue);
    }
  }
  return image;
}

bool WriteBmp(const TCanvas& canvas, const QString& path) { return IndexedImage(canvas).save(path, "BMP"); }

bool WritePng(const TCanvas& canvas, TColor transparent, const QString& path) {
  return AlphaImage(canvas, transparent).save(path, "PNG");
}

namespace {
// Lowest byte first on any machine: 300 in width 2 becomes 0x2C, 0x01.
void AppendLittleEndian(QByteArray& bytes, quint32 value, int width) {
  for (int i = 0; i < width; ++i) {
    bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}
} // namespace

// An icon file is a count of images, a sixteen-byte entry for each (its size, where 0 means 256, and
// where its data lies), then the data; Windows reads PNG data there as well as bitmaps.
bool WriteIco(const std::vector<TCanvas>& sizes, TColor transparent, const QString& path) {
  std::vector<QByteArray> images;
  for (const TCanvas& canvas : sizes) {
    if (canvas.Width() != canvas.Height() || canvas.Width() < 1 || canvas.Width() > 256) {
      return false;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!AlphaImage(canvas, transparent).save(&buffer, "PNG")) {
      return false;
    }
    images.push_back(png);
  }
  constexpr int HeaderSize = 6;
  constexpr int EntrySize = 16;
  QByteArray file;
  AppendLittleEndian(file, 0, 2);
  AppendLittleEndian(file, 1, 2);
  AppendLittleEndian(file, static_cast<quint32>(images.size()), 2);
  // The first picture follows the directory: with six sizes, at 6 + 16 * 6 = 102. Each entry moves
  // the offset on by its picture's length, so the data must be appended in the same order.
  quint32 offset = HeaderSize + EntrySize * static_cast<quint32>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    // 256 does not fit in a byte and becomes 0; 48 stays 48.
    const int side = sizes[i].Width() % 256;
    file.append(static_cast<char>(side));
    file.append(static_cast<char>(side));
    AppendLittleEndian(file, 0, 2);  // no palette, reserved
    AppendLittleEndian(file, 1, 2);  // planes
    AppendLittleEndian(file, 32, 2); // bits per pixel
    AppendLittleEndian(file, static_cast<quint32>(images[i].size()), 4);
    AppendLittleEndian(file, offset, 4);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const QByteArray& image : images) {
    file.append(image);
  }
  return WriteBytes(file, path);
}

bool WriteBytes(const QByteArray& bytes, const QString& path) {
  QFile file(path);
  // QFile buffers its writes, so a full disk may show only at the flush.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}
