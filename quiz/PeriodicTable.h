#pragma once
// The periodic table the elements window draws: the 118 known elements by atomic number, each in its
// group and period, with the f-block (the lanthanides and actinides) in two rows of their own below
// the seven periods, and the atomic number of each element of the drill's table, whose order is not
// atomic order.

#include <string_view>

namespace quiz {

inline constexpr int KnownElements = 118;
// The table's columns (groups) and rows: seven periods, a gap, then the two rows of the f-block.
inline constexpr int TableColumns = 18;
inline constexpr int TableRows = 10;

// Where an element stands: row 1 to 7 is its period, 9 and 10 the f-block's rows; column 1 to 18 is
// its group, or its place along the f-block's row.
struct TTablePlace {
  int Row = 0;
  int Column = 0;

  bool operator==(const TTablePlace&) const = default;
};

// For atomic numbers 1 to KnownElements.
TTablePlace PlaceOf(int atomicNumber);
std::string_view SymbolOf(int atomicNumber);

// The atomic number of the element at index (1 to 33) of the drill's table.
int AtomicNumberOf(int elementIndex);

// A move of the focus among the drill's elements on the table, as the arrow keys, Home and End go.
enum class TTableMove { Left, Right, Up, Down, First, Last };

// The drill's element (by its index) the move goes to from index: along the row and on to the next
// row (or back), to the nearest column of the nearest row above or below (of two as near, the one on
// the left), or the first or last in reading order; index itself where none lies that way.
int DrilledNeighbour(int index, TTableMove move);

} // namespace quiz
