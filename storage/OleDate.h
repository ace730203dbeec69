#pragma once
// OLE Automation dates, as the results file stores them: days since 30 December 1899, with the time
// of day as the fraction, in local time. Before the epoch the whole days count back while the
// fraction still counts forward from the start of the day, so -1.25 is 29 December 1899 at 06:00.
// Only the years 100 to 9999 are dates; any other value (NaN, an infinity, a far-off number, which
// only a damaged file holds) is none. Time zones are the caller's business.

#include <cstdint>
#include <optional>

namespace storage {

inline constexpr std::int64_t MsPerDay = 86'400'000;

// A date taken apart: the whole day from the epoch and the milliseconds into it (0 to 86,399,999),
// rounded to the millisecond.
struct TOleMoment {
  std::int64_t Day = 0;
  std::int64_t Ms = 0;

  bool operator==(const TOleMoment&) const = default;
};

// A moment on the calendar (proleptic Gregorian): months and days from 1.
struct TCivilMoment {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;

  bool operator==(const TCivilMoment&) const = default;
};

// The dates' first day, 30 December 1899 at midnight: the date 0.
inline constexpr TCivilMoment OleEpoch{1899, 12, 30};

std::optional<TOleMoment> DecodeOleDate(double date);

std::optional<TCivilMoment> CivilOfOleDate(double date);
double OleDateOf(const TCivilMoment& moment);

} // namespace storage
