// Tarvin, the program's mascot: a round-bottomed flask of bubbling green
// liquid with a cheerful face, waving with one glass arm and raising the
// other towards a small atom.

#include "Drawings.h"

#include <cmath>
#include <numbers>

namespace {

// White is the transparent colour of this picture, so the mascot itself
// never uses it; silver and aqua stand in for the brightest highlights.
constexpr TColor Background = TColor::White;
constexpr TColor Rim = TColor::Navy;
constexpr TColor Glass = TColor::Aqua;
constexpr TColor GlassShade = TColor::Teal;
constexpr TColor Shine = TColor::Silver;
constexpr TColor Liquid = TColor::Lime;
constexpr TColor LiquidShade = TColor::Green;

constexpr double RimWidth = 2.0;

// The bulb of the flask, which the face, the liquid and the arms are placed
// around.
constexpr double BulbX = 50.0;
constexpr double BulbY = 84.0;
constexpr double BulbRadius = 33.0;
constexpr double LiquidLevel = 64.0;

// The height of the liquid's surface, which ripples a little across the bulb.
double Surface(double x) { return LiquidLevel + 1.2 * std::sin(x / 3.2); }

// An arm is a bent glass tube ending in a round mitten.
void PaintArm(TCanvas& canvas, TPoint shoulder, TPoint elbow, TPoint hand) {
  constexpr double tube = 2.2;
  constexpr double mitten = 4.6;
  const auto upper = Stroke(shoulder.X, shoulder.Y, elbow.X, elbow.Y, tube);
  const auto lower = Stroke(elbow.X, elbow.Y, hand.X, hand.Y, tube);
  const auto palm = Disc(hand.X, hand.Y, mitten);
  canvas.Paint(Stroke(shoulder.X, shoulder.Y, elbow.X, elbow.Y, tube + RimWidth), Rim);
  canvas.Paint(Stroke(elbow.X, elbow.Y, hand.X, hand.Y, tube + RimWidth), Rim);
  canvas.Paint(Disc(hand.X, hand.Y, mitten + RimWidth), Rim);
  canvas.Paint(Either(Either(upper, lower), palm), Glass);
  canvas.PaintOver(Without(palm, Disc(hand.X - 1.2, hand.Y - 1.2, mitten)), GlassShade, Glass);
  canvas.PaintOver(Disc(hand.X - 1.8, hand.Y - 1.8, 1.3), Shine, Glass);
}

void PaintFoot(TCanvas& canvas, double x) {
  constexpr double y = 119.5;
  canvas.Paint(Oval(x, y, 9.0 + RimWidth, 4.5 + RimWidth), Rim);
  canvas.Paint(Oval(x, y, 9.0, 4.5), TColor::Red);
  canvas.PaintOver(Without(Oval(x, y, 9.0, 4.5), Oval(x - 1.0, y - 1.5, 9.0, 4.5)), TColor::Maroon, TColor::Red);
  canvas.PaintOver(Oval(x - 3.0, y - 1.8, 3.0, 1.2), TColor::Yellow, TColor::Red);
}

void PaintAtom(TCanvas& canvas, double cx, double cy) {
  constexpr double rx = 12.5;
  constexpr double ry = 4.6;
  for (int orbit = 0; orbit < 3; ++orbit) {
    canvas.EllipseOutline(cx, cy, rx, ry, orbit * std::numbers::pi / 3.0, TColor::Blue);
  }
  canvas.Paint(Disc(cx, cy, 4.2), Rim);
  canvas.Paint(Disc(cx, cy, 3.0), TColor::Red);
  canvas.PaintOver(Disc(cx - 1.0, cy - 1.0, 1.2), TColor::Yellow, TColor::Red);
  // Electrons sit on the orbits, one near the end of each.
  for (int orbit = 0; orbit < 3; ++orbit) {
    const double tilt = orbit * std::numbers::pi / 3.0;
    const double ex = rx * (orbit == 1 ? -1.0 : 1.0);
    const double x = cx + ex * std::cos(tilt);
    const double y = cy + ex * std::sin(tilt);
    canvas.Paint(Disc(x, y, 2.4), Rim);
    canvas.Paint(Disc(x, y, 1.4), TColor::Yellow);
  }
}

void PaintBubble(TCanvas& canvas, double x, double y, double radius) {
  canvas.Paint(Disc(x, y, radius + 1.0), Rim);
  canvas.Paint(Disc(x, y, radius), Glass);
  canvas.PaintOver(Disc(x - radius * 0.35, y - radius * 0.35, radius * 0.4), Shine, Glass);
}

void PaintFace(TCanvas& canvas) {
  for (const double eyeX : {40.0, 60.0}) {
    canvas.Paint(Oval(eyeX, 83.0, 4.2, 6.0), TColor::Black);
    canvas.Paint(Disc(eyeX - 1.4, 80.6, 1.6), Shine);
  }
  // Little brows make the face look pleased rather than surprised.
  canvas.Paint(Stroke(35.5, 74.0, 42.0, 72.5, 0.8), TColor::Green);
  canvas.Paint(Stroke(58.0, 72.5, 64.5, 74.0, 0.8), TColor::Green);

  const auto mouth = Both(Oval(50.0, 92.0, 10.0, 9.0), Box(0.0, 92.0, 100.0, 127.0));
  canvas.Paint(Both(Oval(50.0, 92.0, 11.2, 10.2), Box(0.0, 90.8, 100.0, 127.0)), TColor::Black);
  canvas.Paint(mouth, TColor::Maroon);
  canvas.PaintOver(Oval(50.0, 100.5, 6.5, 3.6), TColor::Red, TColor::Maroon);

  for (const double cheekX : {31.0, 69.0}) {
    canvas.PaintOver(RoundedBox(cheekX - 3.5, 90.0, cheekX + 3.5, 93.0, 1.2), TColor::Red, Liquid);
  }
}

} // namespace

TCanvas DrawMascot() {
  TCanvas canvas(100, 127, Background);

  PaintArm(canvas, {24.0, 70.0}, {9.0, 62.0}, {11.0, 45.0});
  PaintArm(canvas, {76.0, 70.0}, {92.0, 58.0}, {86.0, 41.0});
  PaintFoot(canvas, 37.0);
  PaintFoot(canvas, 63.0);

  // The bulb, neck and lip share one rim, so they are outlined together
  // before any of them is filled.
  const auto bulb = Disc(BulbX, BulbY, BulbRadius);
  const auto neck = Box(40.0, 22.0, 60.0, 56.0);
  const auto lip = RoundedBox(36.0, 17.0, 64.0, 24.0, 3.0);
  canvas.Paint(Disc(BulbX, BulbY, BulbRadius + RimWidth), Rim);
  canvas.Paint(Box(40.0 - RimWidth, 22.0, 60.0 + RimWidth, 56.0), Rim);
  canvas.Paint(RoundedBox(36.0 - RimWidth, 17.0 - RimWidth, 64.0 + RimWidth, 24.0 + RimWidth, 3.0 + RimWidth), Rim);
  const auto flask = Either(Either(bulb, neck), lip);
  canvas.Paint(flask, Glass);

  // Shade the right-hand side of the glass, as if lit from the upper left.
  canvas.PaintOver(Without(bulb, Disc(BulbX - 4.0, BulbY - 4.0, BulbRadius)), GlassShade, Glass);
  canvas.PaintOver(Box(55.0, 24.0, 60.0, 56.0), GlassShade, Glass);
  canvas.PaintOver(Box(59.0, 17.0, 64.0, 24.0), GlassShade, Glass);
  canvas.Paint(Box(36.0, 24.0, 64.0, 25.2), Rim);

  // The liquid fills the bulb up to a gently rippling surface.
  const auto liquid = Both(bulb, [](double x, double y) { return y >= Surface(x); });
  canvas.Paint(liquid, Liquid);
  canvas.PaintOver(Without(bulb, Disc(BulbX - 5.0, BulbY - 5.0, BulbRadius)), LiquidShade, Liquid);
  canvas.PaintOver(Both(liquid, [](double x, double y) { return y < Surface(x) + 1.0; }), TColor::Yellow, Liquid);

  // A curved gleam at the upper left of the bulb, silver where it crosses
  // the empty glass and yellow where it crosses the liquid.
  const auto gleam = Both(Without(Disc(BulbX, BulbY, BulbRadius - 3.0), Disc(BulbX, BulbY, BulbRadius - 5.5)),
                          [](double x, double y) { return x < 38.0 && y < 76.0 && y > 58.0; });
  canvas.PaintOver(gleam, Shine, Glass);
  canvas.PaintOver(gleam, TColor::Yellow, Liquid);
  canvas.PaintOver(Box(43.0, 27.0, 45.0, 52.0), Shine, Glass);

  // Bubbles rise through the liquid and out of the neck.
  for (const TPoint bubble : {TPoint{26.0, 101.0}, TPoint{73.5, 101.0}, TPoint{67.0, 109.0}, TPoint{75.0, 76.0}}) {
    canvas.Paint(Disc(bubble.X, bubble.Y, 2.9), LiquidShade);
    canvas.Paint(Disc(bubble.X, bubble.Y, 1.9), Liquid);
    canvas.Paint(Disc(bubble.X - 0.6, bubble.Y - 0.6, 0.9), TColor::Yellow);
  }
  PaintBubble(canvas, 46.0, 10.0, 3.2);
  PaintBubble(canvas, 54.0, 4.5, 2.2);

  PaintFace(canvas);
  PaintAtom(canvas, 84.0, 21.0);
  return canvas;
}
