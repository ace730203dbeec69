/*
 * Holds the drill's elements in one constant table and finds an index by a linear search through
 * it.
 */
#include "ElementTable.h"

namespace quiz {

const TElements& ElementTable() {
  // The order fixes every index: Hydrogen, stored first, is 1 and Gold is 21. The texts are
  // literals, so views of them stay valid for the whole run.
  static constexpr TElements Table({{
      {"Hydrogen", "H"}, {"Helium", "He"},    {"Lithium", "Li"},   {"Beryllium", "Be"}, {"Boron", "B"},
      {"Carbon", "C"},   {"Nitrogen", "N"},   {"Oxygen", "O"},     {"Fluorine", "F"},   {"Neon", "Ne"},
      {"Sodium", "Na"},  {"Magnesium", "Mg"}, {"Aluminium", "Al"}, {"Silicon", "Si"},   {"Phosphorus", "P"},
      {"Sulfur", "S"},   {"Chlorine", "Cl"},  {"Argon", "Ar"},     {"Potassium", "K"},  {"Calcium", "Ca"},
      {"Gold", "Au"},    {"Silver", "Ag"},    {"Tin", "Sn"},       {"Copper", "Cu"},    {"Bromine", "Br"},
      {"Lead", "Pb"},    {"Nickel", "Ni"},    {"Cobalt", "Co"},    {"Iron", "Fe"},      {"Zinc", "Zn"},
      {"Krypton", "Kr"}, {"Iodine", "I"},     {"Mercury", "Hg"},
  }});
  return Table;
}

// Case counts: "Au" gives 21, "au" gives 0, which no element uses.
int ElementIndexOfSymbol(std::string_view symbol) {
  const TElements& table = ElementTable();
  for (int index = 1; index <= ElementCount; ++index) {
    if (table[index].Symbol == symbol) {
      return index;
    }
  }
  return 0;
}

} // namespace quiz
