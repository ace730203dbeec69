// The face of the shield-shaped window that asks the learner for a name. The
// program cuts the window to the shape of this picture, lays its own close
// button and edit box on top, and shows the rest as drawn here.

#include "Drawings.h"
#include "ShieldOutline.h"

#include <array>
#include <string_view>

namespace {

// Magenta marks everything outside the shield; the window is cut along it.
constexpr TColor Key = TColor::Magenta;
constexpr int Size = ShieldPictureSize;

// The title band. The program lays its close button over the right end of
// the band, from column 165, and its edit box at (30, 134); the title text
// ends far to the left of the button and the area round the edit box, from
// column 26 to 170 and row 130 to 158, is left plain.
constexpr int BandLeft = 14;
constexpr int BandRight = 182;
constexpr int BandTop = 8;
constexpr int BandBottom = 25;

class TShield {
public:
  TShield() {
    for (auto& row : rows_) {
      row = {1, 0};
    }
    for (const TShieldRun& run : ShieldRuns) {
      for (int y = run.FirstRow; y <= run.LastRow; ++y) {
        rows_[static_cast<std::size_t>(y)] = {run.FirstColumn, run.LastColumn};
      }
    }
  }

  bool Inside(int x, int y) const {
    if (y < 0 || y >= Size) {
      return false;
    }
    const auto& row = rows_[static_cast<std::size_t>(y)];
    return x >= row[0] && x <= row[1];
  }

  bool TouchesOutside(int x, int y) const {
    return !Inside(x - 1, y) || !Inside(x + 1, y) || !Inside(x, y - 1) || !Inside(x, y + 1);
  }

  // Whether the edge at this pixel faces the light, which falls from the
  // upper left. The direction the edge faces is found by adding up where
  // the outside lies in a small neighbourhood, which smooths the steps of
  // the curved lower edge into one steady direction.
  bool FacesLight(int x, int y) const {
    int sum = 0;
    constexpr int reach = 4;
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (!Inside(x + dx, y + dy)) {
          sum += dx + dy;
        }
      }
    }
    return sum < 0;
  }

private:
  std::array<std::array<int, 2>, Size> rows_{};
};

// Paints the raised frame: a white rim where the edge faces the light, and a
// black rim with a grey one inside it where the edge turns away, all along
// the curve of the lower edge as well.
void PaintPanel(TCanvas& canvas, const TShield& shield) {
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      if (shield.Inside(x, y)) {
        canvas.Set(x, y, TColor::Silver);
      }
    }
  }
  std::array<std::array<bool, Size>, Size> rim{};
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      if (shield.Inside(x, y) && shield.TouchesOutside(x, y)) {
        rim[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
        canvas.Set(x, y, shield.FacesLight(x, y) ? TColor::White : TColor::Black);
      }
    }
  }
  const auto onRim = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < Size && y < Size && rim[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
  };
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      if (shield.Inside(x, y) && !onRim(x, y) &&
          (onRim(x - 1, y) || onRim(x + 1, y) || onRim(x, y - 1) || onRim(x, y + 1)) && !shield.FacesLight(x, y)) {
        canvas.Set(x, y, TColor::Grey);
      }
    }
  }
}

void PaintTitle(TCanvas& canvas) {
  canvas.FillRect(BandLeft, BandTop, BandRight - BandLeft + 1, BandBottom - BandTop + 1, TColor::Navy);
  // The smallest program icon, the same one the window has elsewhere.
  constexpr int iconSize = 16;
  canvas.Place(DrawProgramIcon(iconSize, TColor::Olive), BandLeft + 2, BandTop + 1, TColor::Olive);
  constexpr std::string_view title = "Add your name";
  constexpr int textLeft = BandLeft + 2 + iconSize + 5;
  canvas.Text(textLeft, BandTop + 5, title, TColor::White, true);
}

void PaintPrompt(TCanvas& canvas) {
  constexpr std::string_view prompt = "Please type your name:";
  // The widest run of the shield gives the middle of the window.
  constexpr int centre = (ShieldRuns[1].FirstColumn + ShieldRuns[1].LastColumn + 1) / 2;
  canvas.Text(centre - TextWidth(prompt) / 2, 56, prompt, TColor::Black);
}

// A little prize medal on a ribbon, promising a place in the results.
void PaintMedal(TCanvas& canvas) {
  constexpr double cx = 22.0;
  constexpr double cy = 100.0;
  constexpr double radius = 7.0;
  const TPolygon leftStrap({{14.0, 80.0}, {19.0, 80.0}, {24.5, 94.0}, {19.5, 94.0}});
  const TPolygon rightStrap({{25.0, 80.0}, {30.0, 80.0}, {24.5, 94.0}, {19.5, 94.0}});
  TCanvas medal(Size, Size, Key);
  medal.Paint(leftStrap, TColor::Blue);
  medal.Paint(rightStrap, TColor::Red);
  medal.PaintOver(Box(0.0, 80.0, 200.0, 82.0), TColor::Navy, TColor::Blue);
  medal.PaintOver(Box(0.0, 80.0, 200.0, 82.0), TColor::Maroon, TColor::Red);
  medal.Paint(Disc(cx, cy, radius + 1.0), TColor::Black);
  medal.Paint(Disc(cx, cy, radius), TColor::Olive);
  medal.Paint(Disc(cx - 0.7, cy - 0.7, radius - 0.8), TColor::Yellow);
  medal.PaintOver(Without(Disc(cx, cy, radius - 2.2), Disc(cx, cy, radius - 3.2)), TColor::Olive, TColor::Yellow);
  medal.PaintOver(Disc(cx - 3.5, cy - 3.5, 1.3), TColor::White, TColor::Yellow);
  medal.MiniNumber(static_cast<int>(cx) - 2, static_cast<int>(cy) - 3, 1, TColor::Olive);
  canvas.Place(medal, 0, 0, Key);
}

} // namespace

TCanvas DrawNameDialog() {
  TCanvas canvas(Size, Size, Key);
  const TShield shield;
  PaintPanel(canvas, shield);
  PaintTitle(canvas);
  PaintPrompt(canvas);
  PaintMedal(canvas);
  return canvas;
}
