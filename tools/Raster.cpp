/*
 * Keeps a picture as one array of palette colours, row after row, and draws into it. The drawing
 * methods end in Set, which drops points off the canvas, so a shape may hang over an edge; Replace
 * instead rewrites the array directly. Letters and digits come from bit masks in NTinyFont, and
 * the two width functions repeat the advance arithmetic of Text and MiniNumber, so each pair has
 * to change together. TPolygon's test touches no canvas and just answers for a point.
 */
#include "Raster.h"

#include "TinyFont.h"

#include <cstdlib>
#include <numbers>
#include <string>

// Both sizes are widened before they are multiplied, so the pixel count is not worked out in int.
// Neither may be negative.
TCanvas::TCanvas(int width, int height, TColor background)
    : width_(width), height_(height), background_(background),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

TColor TCanvas::At(int x, int y) const {
  if (!Contains(x, y)) {
    return background_;
  }
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void TCanvas::Set(int x, int y, TColor color) {
  if (Contains(x, y)) {
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = color;
  }
}

void TCanvas::FillRect(int left, int top, int width, int height, TColor color) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      Set(x, y, color);
    }
  }
}

void TCanvas::FrameRect(int left, int top, int width, int height, TColor color) {
  FillRect(left, top, width, 1, color);
  FillRect(left, top + height - 1, width, 1, color);
  FillRect(left, top, 1, height, color);
  FillRect(left + width - 1, top, 1, height, color);
}

void TCanvas::Line(int x0, int y0, int x1, int y1, TColor color) {
  // Bresenham's walk, so thin lines come out one pixel wide without gaps.
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  // The error term decides which axis moves, and one pass may move both. From (0,0) to (3,1) it
  // starts at 3 - 1 = 2, and the walk sets (0,0), (1,0), (2,1) and (3,1).
  int error = dx + dy;
  while (true) {
    Set(x0, y0, color);
    if (x0 == x1 && y0 == y1) {
      return;
    }
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x0 += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y0 += stepY;
    }
  }
}

void TCanvas::EllipseOutline(double cx, double cy, double rx, double ry, double tilt, TColor color) {
  const double c = std::cos(tilt);
  const double s = std::sin(tilt);
  constexpr int steps = 120;
  int lastX = 0;
  int lastY = 0;
  for (int step = 0; step <= steps; ++step) {
    const double t = 2.0 * std::numbers::pi * step / steps;
    const double ex = rx * std::cos(t);
    const double ey = ry * std::sin(t);
    // Floor picks the pixel that holds the point, also left of or above the canvas, where a bare
    // cast would round towards zero and shift the curve.
    const int x = static_cast<int>(std::floor(cx + ex * c - ey * s));
    const int y = static_cast<int>(std::floor(cy + ex * s + ey * c));
    if (step > 0) {
      Line(lastX, lastY, x, y, color);
    }
    lastX = x;
    lastY = y;
  }
}

void TCanvas::Pattern(int left, int top, std::span<const std::string_view> rows, std::initializer_list<TInk> inks) {
  int y = top;
  for (const std::string_view row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      // The search does not stop at a match, so if a letter is listed twice the later ink wins.
      for (const TInk& ink : inks) {
        if (ink.Letter == row[column]) {
          Set(left + static_cast<int>(column), y, ink.Color);
        }
      }
    }
    ++y;
  }
}

void TCanvas::Replace(TColor from, TColor to) {
  for (TColor& pixel : pixels_) {
    if (pixel == from) {
      pixel = to;
    }
  }
}

void TCanvas::Place(const TCanvas& picture, int left, int top, TColor key) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor color = picture.At(x, y);
      if (color != key) {
        Set(left + x, top + y, color);
      }
    }
  }
}

void TCanvas::Outline(TColor background, TColor outline) {
  // Decide every pixel from the untouched picture first, so the new rim
  // does not itself grow into a thicker one.
  const std::vector<TColor> before = pixels_;
  // Points off the canvas count as not drawn, so the border itself never starts a rim.
  const auto drawn = [&](int x, int y) {
    return Contains(x, y) &&
           before[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] !=
               background;
  };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!drawn(x, y) && At(x, y) == background &&
          (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1))) {
        Set(x, y, outline);
      }
    }
  }
}

namespace {

const NTinyFont::TGlyph* FindGlyph(char character) {
  // A character without a glyph is shown as a question mark, so the result is never null and the
  // index stays inside the table.
  if (character < NTinyFont::FirstCharacter || character > NTinyFont::LastCharacter) {
    character = '?';
  }
  return &NTinyFont::Glyphs[character - NTinyFont::FirstCharacter];
}

} // namespace

int TextWidth(std::string_view text, bool bold) {
  int width = 0;
  for (const char character : text) {
    // Each letter takes its own width, a one-column gap and, when bold, the extra smeared column.
    // Widths 5 and 3 give 9 plain and 11 bold, once the last gap is dropped.
    width += FindGlyph(character)->Width + 1 + (bold ? 1 : 0);
  }
  // The gap after the last letter does not belong to the text.
  return width > 0 ? width - 1 : 0;
}

void TCanvas::Text(int left, int top, std::string_view text, TColor color, bool bold) {
  int x = left;
  for (const char character : text) {
    const NTinyFont::TGlyph* glyph = FindGlyph(character);
    for (int row = 0; row < NTinyFont::GlyphHeight; ++row) {
      for (int column = 0; column < glyph->Width; ++column) {
        // Bit 0x10 is the leftmost column, so a row mask holds at most five columns.
        if ((glyph->Rows[row] & (0x10 >> column)) != 0) {
          Set(x + column, top + row, color);
          if (bold) {
            Set(x + column + 1, top + row, color);
          }
        }
      }
    }
    x += glyph->Width + 1 + (bold ? 1 : 0);
  }
}

int MiniNumberWidth(int number, int scale) {
  const int digits = static_cast<int>(std::to_string(number).size());
  // A digit is three columns and a gap, less the gap after the last: 120 at scale 2 is (3 * 4 - 1)
  // * 2 = 22 pixels.
  return (digits * 4 - 1) * scale;
}

void TCanvas::MiniNumber(int left, int top, int number, TColor color, int scale) {
  int x = left;
  for (const char digit : std::to_string(number)) {
    const auto& rows = NTinyFont::MiniDigits[digit - '0'];
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        if ((rows[row] & (0x4 >> column)) != 0) {
          FillRect(x + column * scale, top + row * scale, scale, scale, color);
        }
      }
    }
    x += 4 * scale;
  }
}

bool TPolygon::operator()(double x, double y) const {
  bool inside = false;
  const std::size_t count = points_.size();
  // Starting j at the last point adds the edge that closes the polygon. With no points the loop
  // does not run and the answer is false.
  for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
    const TPoint& a = points_[i];
    const TPoint& b = points_[j];
    // Counts the edges crossed to the right of the point. Comparing both ends with the same strict
    // test counts a shared corner once and skips level edges, so the division never meets zero.
    if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) {
      inside = !inside;
    }
    if (grow_ > 0.0 && DistanceToSegment(x, y, a.X, a.Y, b.X, b.Y) <= grow_) {
      return true;
    }
  }
  return inside;
}
