// The program icon: an element tile like one cut from a periodic table, with
// the made-up symbol "Et" for Element Tarvin and an atomic number in the
// corner. Every size is laid out afresh from the same proportions and
// snapped to whole pixels, so small icons stay sharp and large ones smooth.
// Sixteen pixels is the smallest size with room for both number and symbol.

#include "Drawings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor Frame = TColor::Navy;
constexpr TColor Face = TColor::Aqua;
constexpr TColor Highlight = TColor::White;
constexpr TColor Shadow = TColor::Teal;
constexpr TColor Symbol = TColor::Navy;
constexpr TColor Number = TColor::Blue;
constexpr int AtomicNumber = 1;

int Scaled(int size, double fraction, int smallest) {
  return std::max(smallest, static_cast<int>(std::lround(size * fraction)));
}

// Draws the letters "Et" with their bottom-left corner at (left, bottom),
// height pixels tall. All strokes are boxes on whole pixels.
void PaintSymbol(TCanvas& canvas, int left, int bottom, int height, const int widths[3]) {
  const int stem = Scaled(height, 0.3, 2);
  const int bar = Scaled(height, 0.19, 1);
  const int top = bottom - height;
  const int letterE = widths[0];
  const auto box = [&](int x0, int y0, int x1, int y1) { canvas.Paint(Box(x0, y0, x1, y1), Symbol); };
  box(left, top, left + stem, bottom);
  box(left, top, left + letterE, top + bar);
  box(left, bottom - bar, left + letterE, bottom);
  const int middle = top + (height - bar) / 2;
  box(left, middle, left + letterE - std::max(1, letterE / 6), middle + bar);

  // The t has its cross-bar a little below the top and its foot turned to
  // the right; from twenty pixels up the outer corner of the foot is round.
  const int tLeft = left + letterE + widths[1];
  const int tRight = tLeft + widths[2];
  const int tStem = tLeft + std::max(1, (widths[2] - stem) / 2);
  const int crossTop = top + Scaled(height, 0.22, 1);
  box(tLeft, crossTop, tRight, crossTop + bar);
  const double bend = height >= 20 ? stem : 0.0;
  const auto foot = Either(Box(tStem, top, tStem + stem, bottom), Box(tStem, bottom - bar, tRight, bottom));
  const auto corner = Without(Box(tStem, bottom - bend, tStem + bend, bottom), Disc(tStem + bend, bottom - bend, bend));
  canvas.Paint(Without(foot, corner), Symbol);
}

} // namespace

TCanvas DrawProgramIcon(int size, TColor background) {
  TCanvas canvas(size, size, background);
  const double s = size;
  const int frame = Scaled(size, 1.0 / 22.0, 1);
  const int highlight = Scaled(size, 1.0 / 40.0, 1);
  const int shadow = Scaled(size, 1.0 / 18.0, 1);
  const double corner = std::max(2.0, s * 0.14);

  // The tile is a rounded square with a dark frame, lit from the upper
  // left: a bright band along the top and left, a dark one along the
  // bottom and right.
  canvas.Paint(RoundedBox(0.0, 0.0, s, s, corner), Frame);
  const double inset = frame;
  const double innerCorner = std::max(1.0, corner - frame);
  const auto face = RoundedBox(inset, inset, s - inset, s - inset, innerCorner);
  canvas.Paint(face, Shadow);
  canvas.Paint(RoundedBox(inset, inset, s - inset - shadow, s - inset - shadow, innerCorner), Highlight);
  canvas.Paint(RoundedBox(inset + highlight, inset + highlight, s - inset - shadow, s - inset - shadow,
                          std::max(1.0, innerCorner - highlight)),
               Face);

  const int near = frame + highlight;
  const int far = frame + shadow;
  const int pad = size / 32;
  const int scale = Scaled(size, 1.0 / 21.0, 1);
  canvas.MiniNumber(near + pad + size / 40, near + pad, AtomicNumber, Number, scale);
  const int symbolTop = near + pad + 5 * scale + std::max(1, size / 20);
  const int symbolBottom = size - far - size / 24;
  const int room = size - near - far;
  int height = symbolBottom - symbolTop;
  int widths[3] = {};
  while (true) {
    widths[0] = Scaled(height, 0.8, 3);
    widths[1] = Scaled(height, 0.1, 1);
    widths[2] = Scaled(height, 0.62, 3);
    if (widths[0] + widths[1] + widths[2] <= room - 2 || height <= 4) {
      break;
    }
    --height;
  }
  const int width = widths[0] + widths[1] + widths[2];
  PaintSymbol(canvas, near + (room - width) / 2, symbolBottom, height, widths);
  return canvas;
}
