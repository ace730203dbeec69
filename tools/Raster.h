#pragma once
// An indexed-colour drawing surface in the standard sixteen-colour palette,
// with the shape tests, painting helpers and text drawing that every picture
// of the program is built from.

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// The sixteen colours in palette order, so a colour's value is its index.
enum class TColor : std::uint8_t {
  Black,
  Maroon,
  Green,
  Olive,
  Navy,
  Purple,
  Teal,
  Silver,
  Grey,
  Red,
  Lime,
  Yellow,
  Blue,
  Magenta,
  Aqua,
  White,
};

struct TRgb {
  std::uint8_t Red;
  std::uint8_t Green;
  std::uint8_t Blue;
};

inline constexpr std::array<TRgb, 16> StandardPalette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

inline TRgb ColorValue(TColor color) { return StandardPalette[static_cast<std::size_t>(color)]; }

// Names a colour by a letter, for pictures drawn pixel by pixel from rows of
// text where a shape would be too coarse.
struct TInk {
  char Letter;
  TColor Color;
};

// A rectangle of palette colours, row 0 at the top. Shapes are given as tests
// on a point; a pixel belongs to a shape when the centre of the pixel, at
// (x + 0.5, y + 0.5), passes the test. Sampling only the centre keeps every
// edge hard, which is what a sixteen-colour picture needs.
class TCanvas {
public:
  TCanvas(int width, int height, TColor background);

  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  bool Contains(int x, int y) const noexcept { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Reading outside the canvas answers the background colour, so edge
  // tests need no extra checks.
  TColor At(int x, int y) const;
  // Writing outside the canvas is ignored, which clips every drawing.
  void Set(int x, int y, TColor color);

  void FillRect(int left, int top, int width, int height, TColor color);
  void FrameRect(int left, int top, int width, int height, TColor color);
  void Line(int x0, int y0, int x1, int y1, TColor color);
  // A one-pixel ellipse, turned by tilt radians, walked as a fine polygon.
  void EllipseOutline(double cx, double cy, double rx, double ry, double tilt, TColor color);

  template <typename TShape> void Paint(const TShape& shape, TColor color) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (shape(x + 0.5, y + 0.5)) {
          Set(x, y, color);
        }
      }
    }
  }

  // Paints only where the canvas already shows the colour under, which is
  // how shading and highlights stay inside the shape they belong to.
  template <typename TShape> void PaintOver(const TShape& shape, TColor color, TColor under) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (At(x, y) == under && shape(x + 0.5, y + 0.5)) {
          Set(x, y, color);
        }
      }
    }
  }

  // Draws rows of letters as pixels; letters without an ink are left alone.
  void Pattern(int left, int top, std::span<const std::string_view> rows, std::initializer_list<TInk> inks);
  void Pattern(int left, int top, std::initializer_list<std::string_view> rows, std::initializer_list<TInk> inks) {
    Pattern(left, top, std::span<const std::string_view>(rows.begin(), rows.size()), inks);
  }

  void Replace(TColor from, TColor to);
  // Copies another picture onto this one, leaving out its key colour.
  void Place(const TCanvas& picture, int left, int top, TColor key);
  // Turns every background pixel that touches the drawing side by side
  // into the outline colour, giving the drawing a one-pixel rim.
  void Outline(TColor background, TColor outline);

  // Writes text in the tiny font with the top of the capitals at top.
  // Bold text repeats each pixel one column to the right.
  void Text(int left, int top, std::string_view text, TColor color, bool bold = false);
  // Writes a number in the three-by-five digits, each pixel scale wide.
  void MiniNumber(int left, int top, int number, TColor color, int scale = 1);

private:
  int width_;
  int height_;
  TColor background_;
  std::vector<TColor> pixels_;
};

int TextWidth(std::string_view text, bool bold = false);
int MiniNumberWidth(int number, int scale = 1);

// Shape tests. Each returns a callable that answers whether a point lies
// inside, so shapes can be painted, combined and grown for outlines.

inline auto Disc(double cx, double cy, double radius) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

inline auto Oval(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
}

inline double DistanceToSegment(double x, double y, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double lengthSquared = dx * dx + dy * dy;
  double t = 0.0;
  if (lengthSquared > 0.0) {
    t = ((x - x0) * dx + (y - y0) * dy) / lengthSquared;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  }
  const double px = x0 + t * dx - x;
  const double py = y0 + t * dy - y;
  return std::sqrt(px * px + py * py);
}

// A thick line with round ends.
inline auto Stroke(double x0, double y0, double x1, double y1, double halfWidth) {
  return [=](double x, double y) { return DistanceToSegment(x, y, x0, y0, x1, y1) <= halfWidth; };
}

// Both corners are given as edges of the covered area, not as pixels.
inline auto Box(double left, double top, double right, double bottom) {
  return [=](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; };
}

inline auto RoundedBox(double left, double top, double right, double bottom, double radius) {
  return [=](double x, double y) {
    const double cx = x < left + radius ? left + radius : (x > right - radius ? right - radius : x);
    const double cy = y < top + radius ? top + radius : (y > bottom - radius ? bottom - radius : y);
    return x >= left && x <= right && y >= top && y <= bottom &&
           (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

template <typename TFirst, typename TSecond> auto Either(TFirst first, TSecond second) {
  return [=](double x, double y) { return first(x, y) || second(x, y); };
}

template <typename TFirst, typename TSecond> auto Both(TFirst first, TSecond second) {
  return [=](double x, double y) { return first(x, y) && second(x, y); };
}

template <typename TFirst, typename TSecond> auto Without(TFirst first, TSecond second) {
  return [=](double x, double y) { return first(x, y) && !second(x, y); };
}

struct TPoint {
  double X;
  double Y;
};

// A closed polygon, filled by the even-odd rule. A positive grow also takes
// in every point that close to an edge, which makes a matching outline.
class TPolygon {
public:
  explicit TPolygon(std::vector<TPoint> points, double grow = 0.0) : points_(std::move(points)), grow_(grow) {}

  TPolygon Grown(double grow) const { return TPolygon(points_, grow); }

  bool operator()(double x, double y) const;

private:
  std::vector<TPoint> points_;
  double grow_;
};
