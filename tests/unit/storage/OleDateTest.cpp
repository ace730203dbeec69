/*
 * Checks the conversion between calendar moments and day numbers, where 0.0 is midnight on 30
 * December 1899. Known pairs go both ways through OleDateOf and CivilOfOleDate. DecodeOleDate,
 * which gives a day and its milliseconds, is checked for rounding and, like CivilOfOleDate, for an
 * empty result outside the calendar.
 */
#include "storage/OleDate.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using storage::TCivilMoment;

TEST(OleDate, RoundTripsThroughTheCalendar) {
  const struct {
    TCivilMoment Moment;
    double Date;
  } cases[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},       {{2023, 3, 15, 12, 0, 0, 0}, 45000.5},
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25},     {{1900, 1, 1, 18, 0, 0, 0}, 2.75},
      {{1900, 3, 1, 0, 0, 0, 0}, 61.0}, // 1900 is no leap year
      {{2000, 2, 29, 0, 0, 0, 0}, 36585.0},    {{100, 1, 1, 0, 0, 0, 0}, -657434.0},
      {{9999, 12, 31, 0, 0, 0, 0}, 2958465.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(storage::OleDateOf(c.Moment), c.Date) << c.Date;
    EXPECT_EQ(storage::CivilOfOleDate(c.Date), c.Moment) << c.Date;
  }
  const TCivilMoment second{2024, 7, 1, 23, 59, 58, 250};
  EXPECT_EQ(storage::CivilOfOleDate(storage::OleDateOf(second)), second);
}

TEST(OleDate, ValuesNoCalendarShowsAreNone) {
  const double inf = std::numeric_limits<double>::infinity();
  // The last two lie one day beyond the limits that convert above, -657434 and 2958465.
  for (const double date : {std::nan(""), inf, -inf, 1e300, -1e6, -657435.0, 2958466.0}) {
    EXPECT_FALSE(storage::DecodeOleDate(date).has_value()) << date;
    EXPECT_FALSE(storage::CivilOfOleDate(date).has_value()) << date;
  }
}

TEST(OleDate, TheTimeOfDayRoundsToTheMillisecondAndCarriesIntoTheNextDay) {
  EXPECT_EQ(storage::DecodeOleDate(1.0 + 0.4 / storage::MsPerDay), (storage::TOleMoment{1, 0}));
  EXPECT_EQ(storage::DecodeOleDate(1.0 + 1.6 / storage::MsPerDay), (storage::TOleMoment{1, 2}));
  // The largest double below 2.0 rounds to a full day of milliseconds, which has to come out as
  // day 2 at 0 and not as day 1 at MsPerDay.
  EXPECT_EQ(storage::DecodeOleDate(std::nextafter(2.0, 0.0)), (storage::TOleMoment{2, 0}));
  // Before the epoch the fraction counts forward from the start of its day.
  EXPECT_EQ(storage::DecodeOleDate(-2.5), (storage::TOleMoment{-2, storage::MsPerDay / 2}));
}

} // namespace
