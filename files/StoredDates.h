#pragma once
// The bridge between the dates the results file stores and the toolkit's: a local moment on the
// calendar and back, and a stored day as the learner's locale writes it.

#include "storage/OleDate.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

storage::TCivilMoment CivilOf(const QDateTime& local);
QDateTime DateTimeOf(const storage::TCivilMoment& moment);
// A day counted from the stored dates' first day as the learner's locale writes it short.
QString DayText(std::int64_t day);
