// The drill's table of elements: its thirty-three in their fixed order, names and symbols that no
// other's match whatever their case, and the element each symbol finds.

#include "quiz/ElementTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace quiz;

namespace {

// A one-based place in the drill's order, which equals the atomic number only because the first
// twenty elements stand in atomic order; Gold, at 21, has atomic number 79.
constexpr int Sodium = 11;

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The lambda takes unsigned char because std::toupper is undefined for negative values other
  // than EOF, which a plain char above 127 can become.
  std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

TEST(ElementTable, HoldsTheThirtyThreeElementsInOrder) {
  const char* const expected[][2] = {
      {"Hydrogen", "H"}, {"Helium", "He"},    {"Lithium", "Li"},   {"Beryllium", "Be"}, {"Boron", "B"},
      {"Carbon", "C"},   {"Nitrogen", "N"},   {"Oxygen", "O"},     {"Fluorine", "F"},   {"Neon", "Ne"},
      {"Sodium", "Na"},  {"Magnesium", "Mg"}, {"Aluminium", "Al"}, {"Silicon", "Si"},   {"Phosphorus", "P"},
      {"Sulfur", "S"},   {"Chlorine", "Cl"},  {"Argon", "Ar"},     {"Potassium", "K"},  {"Calcium", "Ca"},
      {"Gold", "Au"},    {"Silver", "Ag"},    {"Tin", "Sn"},       {"Copper", "Cu"},    {"Bromine", "Br"},
      {"Lead", "Pb"},    {"Nickel", "Ni"},    {"Cobalt", "Co"},    {"Iron", "Fe"},      {"Zinc", "Zn"},
      {"Krypton", "Kr"}, {"Iodine", "I"},     {"Mercury", "Hg"}};
  const TElements& table = ElementTable();
  // The table counts from 1 and the array from 0, so Mercury, element 33, is checked against
  // expected[32]. A larger ElementCount needs more rows above, or this loop reads past them.
  for (int index = 1; index <= ElementCount; ++index) {
    EXPECT_EQ(table[index].Name, expected[index - 1][0]) << index;
    EXPECT_EQ(table[index].Symbol, expected[index - 1][1]) << index;
  }
  // Index 0 must throw because a failed symbol lookup returns it.
  EXPECT_THROW((void)table[0], std::out_of_range);
  EXPECT_THROW((void)table[34], std::out_of_range);
}

TEST(ElementTable, NamesAndSymbolsAreDistinctIgnoringCase) {
  // A set drops duplicates, so two names differing only in case would leave fewer than 33 entries.
  std::set<std::string> names;
  std::set<std::string> symbols;
  for (int index = 1; index <= ElementCount; ++index) {
    names.insert(Upper(ElementTable()[index].Name));
    symbols.insert(Upper(ElementTable()[index].Symbol));
    EXPECT_LE(ElementTable()[index].Name.size(), 10U);
    EXPECT_LE(ElementTable()[index].Symbol.size(), 2U);
  }
  EXPECT_EQ(names.size(), 33U);
  EXPECT_EQ(symbols.size(), 33U);
}

TEST(ElementTable, SymbolsFindTheirElements) {
  EXPECT_EQ(ElementIndexOfSymbol("H"), 1);
  EXPECT_EQ(ElementIndexOfSymbol("Na"), Sodium);
  EXPECT_EQ(ElementIndexOfSymbol("Hg"), ElementCount);
  // The lookup minds case: "Na" gives 11, while "na" and "NA" give 0.
  for (const char* none : {"", "na", "NA", "Xx", "Uue"}) {
    EXPECT_EQ(ElementIndexOfSymbol(none), 0) << none;
  }
}

} // namespace
