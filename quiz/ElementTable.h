#pragma once
// The 33 elements the drill asks about, in their fixed order. Positions count from 1; an index is a
// place in this table and nothing else (it is not an atomic number).

#include <array>
#include <string_view>

namespace quiz {

// One element. Both texts are single-byte Windows-1252 text, as shown and as answers are compared.
struct TElementRec {
  std::string_view Name;
  std::string_view Symbol;
};

inline constexpr int ElementCount = 33;

// A table of elements indexed 1 to ElementCount; there is no entry 0.
class TElements final {
public:
  constexpr TElements() = default;
  constexpr explicit TElements(const std::array<TElementRec, ElementCount>& entries) : Entries(entries) {}

  // Throws std::out_of_range outside 1..ElementCount.
  const TElementRec& operator[](int index) const { return Entries.at(static_cast<std::size_t>(index - 1)); }

private:
  std::array<TElementRec, ElementCount> Entries{};
};

// The drill's table: elements 1 to 20 in the order of atomic number, then thirteen more in an order of
// their own.
const TElements& ElementTable();

// The index of the element with the symbol in the drill's table, or 0 for none.
int ElementIndexOfSymbol(std::string_view symbol);

} // namespace quiz
