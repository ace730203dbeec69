#include "PeriodicTable.h"

#include "ElementTable.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace quiz {

namespace {

constexpr std::array<std::string_view, KnownElements> Symbols = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl",
    "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se",
    "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb",
    "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er",
    "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At",
    "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No",
    "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og",
};

// The first atomic number of each period, and of the period after the last.
constexpr std::array<int, 8> PeriodStarts = {1, 3, 11, 19, 37, 55, 87, 119};

void CheckAtomicNumber(int atomicNumber) {
  if (atomicNumber < 1 || atomicNumber > KnownElements) {
    throw std::out_of_range("no element has that atomic number");
  }
}

} // namespace

TTablePlace PlaceOf(int atomicNumber) {
  CheckAtomicNumber(atomicNumber);
  int period = 1;
  while (atomicNumber >= PeriodStarts[static_cast<std::size_t>(period)]) {
    ++period;
  }
  const int along = atomicNumber - PeriodStarts[static_cast<std::size_t>(period - 1)];
  const int length =
      PeriodStarts[static_cast<std::size_t>(period)] - PeriodStarts[static_cast<std::size_t>(period - 1)];
  switch (length) {
  case 2:
    return {period, along == 0 ? 1 : TableColumns};
  case 8:
    // Groups 1 and 2, then 13 to 18.
    return {period, along < 2 ? along + 1 : along + 11};
  case 18:
    return {period, along + 1};
  default:
    // Groups 1 to 3, lanthanum or actinium in group 3; the fourteen after it go to the f-block's row
    // below, under groups 4 to 17; then groups 4 to 18.
    if (along < 3) {
      return {period, along + 1};
    }
    if (along < 17) {
      return {period + 3, along + 1};
    }
    return {period, along - 13};
  }
}

std::string_view SymbolOf(int atomicNumber) {
  CheckAtomicNumber(atomicNumber);
  return Symbols[static_cast<std::size_t>(atomicNumber - 1)];
}

int AtomicNumberOf(int elementIndex) {
  const std::string_view symbol = ElementTable()[elementIndex].Symbol;
  for (int number = 1; number <= KnownElements; ++number) {
    if (Symbols[static_cast<std::size_t>(number - 1)] == symbol) {
      return number;
    }
  }
  throw std::out_of_range("the drill's element is not in the periodic table");
}

int DrilledNeighbour(int index, TTableMove move) {
  const TTablePlace from = PlaceOf(AtomicNumberOf(index));
  int best = index;
  // A score for each drilled element lying that way: the nearer, the lower; 0 for none.
  long bestScore = 0;
  for (int other = 1; other <= quiz::ElementCount; ++other) {
    const TTablePlace to = PlaceOf(AtomicNumberOf(other));
    const int rows = to.Row - from.Row;
    const int columns = to.Column - from.Column;
    // Reading order: along the rows, row after row.
    const long order = 100L * to.Row + to.Column;
    long score = 0;
    switch (move) {
    case TTableMove::Right:
      // On along the row, then on to the start of the next row.
      score = rows == 0 && columns > 0 ? columns : rows > 0 ? 100L * rows + to.Column : 0;
      break;
    case TTableMove::Left:
      score = rows == 0 && columns < 0 ? -columns : rows < 0 ? 100L * -rows + (TableColumns + 1 - to.Column) : 0;
      break;
    case TTableMove::Down:
      score = rows > 0 ? 100L * rows + 2 * std::abs(columns) + (columns > 0) : 0;
      break;
    case TTableMove::Up:
      score = rows < 0 ? 100L * -rows + 2 * std::abs(columns) + (columns > 0) : 0;
      break;
    case TTableMove::First:
      score = order;
      break;
    case TTableMove::Last:
      score = 100L * (TableRows + 1) - order;
      break;
    }
    if (score > 0 && (bestScore == 0 || score < bestScore)) {
      best = other;
      bestScore = score;
    }
  }
  return best;
}

} // namespace quiz
