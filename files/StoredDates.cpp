/*
 * Copies calendar fields between Qt's date-time and the stored moment without any time zone
 * conversion, and turns day counts into dates.
 */
#include "StoredDates.h"

#include <QLocale>

storage::TCivilMoment CivilOf(const QDateTime& local) {
  const QDate date = local.date();
  const QTime time = local.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

QDateTime DateTimeOf(const storage::TCivilMoment& moment) {
  return {QDate(moment.Year, moment.Month, moment.Day),
          QTime(moment.Hour, moment.Minute, moment.Second, moment.Millisecond)};
}

QString DayText(std::int64_t day) {
  // Day 0 is the epoch itself, and negative counts give earlier dates.
  return QLocale().toString(DateTimeOf(storage::OleEpoch).date().addDays(day), QLocale::ShortFormat);
}
