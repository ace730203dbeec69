// The periodic table the elements window draws: every known element in a place of its own, in its
// period and group or the f-block's rows, and the drill's elements at their atomic numbers.

#include "quiz/PeriodicTable.h"
#include "quiz/ElementTable.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>

namespace {

TEST(PeriodicTable, EveryElementHasAPlaceOfItsOwnInItsPeriodAndGroup) {
  const struct {
    const char* Symbol;
    quiz::TTablePlace Place;
  } known[] = {
      {"H", {1, 1}},   {"He", {1, 18}},  {"Li", {2, 1}},  {"B", {2, 13}},  {"Ne", {2, 18}}, {"Na", {3, 1}},
      {"Al", {3, 13}}, {"K", {4, 1}},    {"Sc", {4, 3}},  {"Fe", {4, 8}},  {"Cu", {4, 11}}, {"Kr", {4, 18}},
      {"Ag", {5, 11}}, {"Sn", {5, 14}},  {"I", {5, 17}},  {"Cs", {6, 1}},  {"La", {6, 3}},  {"Ce", {9, 4}},
      {"Lu", {9, 17}}, {"Hf", {6, 4}},   {"Au", {6, 11}}, {"Hg", {6, 12}}, {"Pb", {6, 14}}, {"Ac", {7, 3}},
      {"Th", {10, 4}}, {"Lr", {10, 17}}, {"Rf", {7, 4}},  {"Og", {7, 18}},
  };
  for (const auto& element : known) {
    int number = 1;
    while (quiz::SymbolOf(number) != element.Symbol) {
      ++number;
    }
    EXPECT_EQ(quiz::PlaceOf(number), element.Place) << element.Symbol;
  }
  std::set<std::pair<int, int>> places;
  for (int number = 1; number <= quiz::KnownElements; ++number) {
    const quiz::TTablePlace place = quiz::PlaceOf(number);
    ASSERT_TRUE(place.Row >= 1 && place.Row <= quiz::TableRows && place.Row != 8 && place.Column >= 1 &&
                place.Column <= quiz::TableColumns)
        << number;
    places.insert({place.Row, place.Column});
  }
  EXPECT_EQ(places.size(), static_cast<std::size_t>(quiz::KnownElements));
  EXPECT_THROW(quiz::PlaceOf(0), std::out_of_range);
  EXPECT_THROW(quiz::PlaceOf(119), std::out_of_range);
}

TEST(PeriodicTable, TheDrillsElementsStandAtTheirAtomicNumbers) {
  // The first twenty are in atomic order; the rest are not.
  for (int index = 1; index <= 20; ++index) {
    EXPECT_EQ(quiz::AtomicNumberOf(index), index);
  }
  const int rest[] = {79, 47, 50, 29, 35, 82, 28, 27, 26, 30, 36, 53, 80};
  for (int index = 21; index <= quiz::ElementCount; ++index) {
    EXPECT_EQ(quiz::AtomicNumberOf(index), rest[index - 21]) << quiz::ElementTable()[index].Name;
    EXPECT_EQ(quiz::SymbolOf(quiz::AtomicNumberOf(index)), quiz::ElementTable()[index].Symbol);
  }
}

} // namespace
