// The small pictures on buttons and beside answers: tick, question mark,
// results table, information sign, OK check, close cross, letter and globe.
// At these sizes every pixel shows, so most are laid out pixel by pixel.

#include "Drawings.h"

#include <string_view>

namespace {

// The bold question mark shared by both halves of the "next" strip.
constexpr std::string_view QuestionMark[] = {
    "..#####..", ".#######.", "###...###", "##.....##", ".......##", "......###", ".....###.",
    "....###..", "....##...", "....##...", ".........", "....##...", "....##...",
};

} // namespace

TCanvas DrawTick() {
  constexpr TColor background = TColor::Teal;
  TCanvas canvas(32, 32, background);
  canvas.Paint(Either(Stroke(6.5, 17.0, 13.0, 23.5, 3.4), Stroke(13.0, 23.5, 26.0, 7.0, 3.4)), TColor::Green);
  // The lit upper-left side of each stroke is bright lime, leaving a dark
  // green shadow along the lower right.
  canvas.PaintOver(Either(Stroke(6.0, 16.5, 12.5, 23.0, 2.5), Stroke(12.5, 23.0, 25.5, 6.5, 2.5)), TColor::Lime,
                   TColor::Green);
  canvas.Outline(background, TColor::Black);
  return canvas;
}

TCanvas DrawNextStrip() {
  constexpr TColor background = TColor::Olive;
  TCanvas canvas(36, 18, background);

  // The normal state: a blue question mark with a dark rim and a bright
  // edge on the lit side.
  TCanvas normal(18, 18, background);
  normal.Pattern(4, 2, QuestionMark, {{'#', TColor::Blue}});
  TCanvas lit = normal;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 18; ++x) {
      if (lit.At(x, y) == TColor::Blue && (lit.At(x - 1, y) == background || lit.At(x, y - 1) == background)) {
        normal.Set(x, y, TColor::Aqua);
      }
    }
  }
  normal.Outline(background, TColor::Navy);
  canvas.Place(normal, 0, 0, background);

  // The disabled state: the same shape pressed into the surface, grey
  // with a white copy one pixel down and right, as disabled glyphs look.
  canvas.Pattern(18 + 5, 3, QuestionMark, {{'#', TColor::White}});
  canvas.Pattern(18 + 4, 2, QuestionMark, {{'#', TColor::Grey}});
  return canvas;
}

TCanvas DrawResults() {
  TCanvas canvas(16, 16, TColor::Olive);
  canvas.FillRect(2, 2, 14, 13, TColor::Grey);
  canvas.FillRect(1, 1, 14, 13, TColor::Black);
  canvas.FillRect(2, 2, 12, 11, TColor::White);
  canvas.FillRect(2, 2, 12, 3, TColor::Navy);
  for (const int y : {7, 10}) {
    canvas.FillRect(2, y, 12, 1, TColor::Grey);
  }
  for (const int x : {6, 10}) {
    canvas.FillRect(x, 5, 1, 8, TColor::Grey);
  }
  return canvas;
}

TCanvas DrawInfo() {
  TCanvas canvas(20, 20, TColor::Olive);
  canvas.Paint(Disc(10.0, 10.0, 9.45), TColor::Navy);
  canvas.Paint(Disc(10.0, 10.0, 8.45), TColor::Blue);
  canvas.PaintOver(Without(Disc(10.0, 10.0, 8.45), Disc(9.0, 9.0, 8.45)), TColor::Navy, TColor::Blue);
  canvas.Pattern(7, 4,
                 {
                     "..##.",
                     "..##.",
                     ".....",
                     ".###.",
                     "..##.",
                     "..##.",
                     "..##.",
                     "..##.",
                     "..##.",
                     ".####",
                 },
                 {{'#', TColor::White}});
  return canvas;
}

TCanvas DrawOk() {
  TCanvas canvas(16, 16, TColor::Olive);
  canvas.Pattern(1, 3,
                 {
                     "............GG",
                     "...........GLG",
                     "..........GLG.",
                     ".........GLG..",
                     ".GG.....GLG...",
                     "GLLG...GLG....",
                     ".GLLG.GLLG....",
                     "..GLLGLLG.....",
                     "...GLLLG......",
                     "....GLG.......",
                     ".....G........",
                 },
                 {{'G', TColor::Green}, {'L', TColor::Lime}});
  return canvas;
}

TCanvas DrawClose() {
  // The bottom row is left white: it is the key colour of this glyph.
  TCanvas canvas(8, 8, TColor::White);
  canvas.FillRect(0, 0, 8, 7, TColor::Silver);
  canvas.Pattern(0, 0,
                 {
                     "##....##",
                     ".##..##.",
                     "..####..",
                     "...##...",
                     "..####..",
                     ".##..##.",
                     "##....##",
                 },
                 {{'#', TColor::Black}});
  return canvas;
}

TCanvas DrawEmail() {
  TCanvas canvas(16, 10, TColor::Olive);
  canvas.FillRect(1, 1, 15, 9, TColor::Grey);
  canvas.FillRect(0, 0, 15, 9, TColor::Black);
  canvas.FillRect(1, 1, 13, 7, TColor::White);
  canvas.Pattern(1, 1,
                 {
                     "#...........#",
                     ".##.......##.",
                     "...##...##...",
                     ".....###.....",
                 },
                 {{'#', TColor::Grey}});
  return canvas;
}

TCanvas DrawWeb() {
  constexpr TColor background = TColor::Olive;
  constexpr double c = 7.5;
  TCanvas canvas(15, 15, background);
  canvas.Paint(Disc(c, c, 7.45), TColor::Navy);
  canvas.Paint(Disc(c, c, 6.45), TColor::Blue);
  // Two rough continents, lime on the lit side and green on the other.
  canvas.PaintOver(
      TPolygon({{1.5, 5.0}, {4.0, 2.0}, {7.0, 2.5}, {6.5, 6.0}, {5.0, 8.0}, {5.5, 11.0}, {3.5, 10.0}, {1.5, 7.5}}),
      TColor::Lime, TColor::Blue);
  canvas.PaintOver(TPolygon({{9.0, 5.0}, {12.5, 4.0}, {14.0, 8.0}, {12.0, 12.0}, {9.5, 12.5}, {10.0, 9.0}}),
                   TColor::Green, TColor::Blue);
  // The meridians and the equator are drawn on their own first and laid
  // only over the sea and the land, never over the rim.
  TCanvas grid(15, 15, background);
  grid.EllipseOutline(c, c, 3.0, 7.0, 0.0, TColor::Aqua);
  grid.FillRect(1, 7, 13, 1, TColor::Aqua);
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 15; ++x) {
      if (grid.At(x, y) == TColor::Aqua && canvas.At(x, y) != TColor::Navy && canvas.At(x, y) != background) {
        canvas.Set(x, y, TColor::Aqua);
      }
    }
  }
  return canvas;
}
