/*
 * Copies a canvas pixel by pixel into a QImage and lets Qt encode it: BMP keeps colour numbers
 * beside a palette, PNG resolves them to ARGB with one colour made transparent.
 */
#include "ImageFiles.h"

namespace {
// 72 dots per inch, the usual neutral resolution, which the bitmaps have always stated.
constexpr int DotsPerMetre = 2835;
} // namespace

QImage IndexedImage(const TCanvas& canvas) {
  QImage image(canvas.Width(), canvas.Height(), QImage::Format_Indexed8);
  image.setDotsPerMeterX(DotsPerMetre);
  image.setDotsPerMeterY(DotsPerMetre);
  QList<QRgb> palette;
  for (const TRgb& color : StandardPalette) {
    palette.push_back(qRgb(color.Red, color.Green, color.Blue));
  }
  image.setColorTable(palette);
  for (int y = 0; y < canvas.Height(); ++y) {
    // Qt pads rows to a multiple of four bytes, so a 15-pixel row takes 16 and each row's start is
    // asked for anew.
    uchar* line = image.scanLine(y);
    for (int x = 0; x < canvas.Width(); ++x) {
      // The colour's own number is the palette index, so StandardPalette must keep the order of
      // TColor's values or pixels change colour.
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
