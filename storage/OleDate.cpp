#include "OleDate.h"

#include <cmath>

namespace storage {

namespace {

// Days from 1 January 1970 to a calendar day and back, by the proleptic Gregorian rules (the
// well-known era arithmetic: 400-year eras of 146,097 days, years starting on 1 March).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146'097 + dayOfEra - 719'468;
}

void CivilFromDays(std::int64_t days, TCivilMoment& civil) {
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const std::int64_t dayOfEra = days - era * 146'097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  civil.Day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  civil.Month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  civil.Year = static_cast<int>(yearOfEra + era * 400 + (civil.Month <= 2 ? 1 : 0));
}

// 30 December 1899 counted from 1 January 1970.
constexpr std::int64_t EpochDays = -25'569;

} // namespace

std::optional<TOleMoment> DecodeOleDate(double date) {
  // 1 January 100 and 31 December 9999, the first and last days a date was ever shown for.
  if (!std::isfinite(date) || date <= -657'435.0 || date >= 2'958'466.0) {
    return std::nullopt;
  }
  const double whole = std::trunc(date);
  TOleMoment moment{static_cast<std::int64_t>(whole), std::llround(std::fabs(date - whole) * MsPerDay)};
  if (moment.Ms >= MsPerDay) {
    moment.Ms -= MsPerDay;
    ++moment.Day;
  }
  return moment;
}

std::optional<TCivilMoment> CivilOfOleDate(double date) {
  const auto moment = DecodeOleDate(date);
  if (!moment) {
    return std::nullopt;
  }
  TCivilMoment civil;
  CivilFromDays(moment->Day + EpochDays, civil);
  civil.Hour = static_cast<int>(moment->Ms / 3'600'000);
  civil.Minute = static_cast<int>(moment->Ms / 60'000 % 60);
  civil.Second = static_cast<int>(moment->Ms / 1000 % 60);
  civil.Millisecond = static_cast<int>(moment->Ms % 1000);
  return civil;
}

double OleDateOf(const TCivilMoment& moment) {
  const auto day = static_cast<double>(DaysFromCivil(moment.Year, moment.Month, moment.Day) - EpochDays);
  const std::int64_t ms = ((moment.Hour * 60LL + moment.Minute) * 60 + moment.Second) * 1000 + moment.Millisecond;
  const double fraction = static_cast<double>(ms) / static_cast<double>(MsPerDay);
  // Before the epoch the fraction still counts forward from the start of the day.
  return day >= 0 ? day + fraction : day - fraction;
}

} // namespace storage
