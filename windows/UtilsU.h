#pragma once
// Small utilities of the windows: handing a link to the desktop, the folder the program keeps its
// files in, numbers as the learner's locale writes them, and moments as the toolkit holds them.

#include "storage/OleDate.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// Hands the whole text to the desktop's default handler for it (the mail program for a "mailto:"
// link, the web browser for a web address), never through a shell or a command line, so no text can
// run anything. A target that nothing opens changes nothing and reports nothing.
void ShellLaunch(const QString& target);

// The folder of the program's files, ending with a separator. An installed copy (its binary in the
// bin folder of a tree laid out by the install rules, links resolved) always keeps them in the
// learner's data folder ($XDG_DATA_HOME/element-tarvin/, by default ~/.local/share/element-tarvin/),
// made on first use, even when it could write its own folder. Any other copy, as one in the build
// folder or a portable one, keeps them in its own folder when it can write it, and in the data folder
// otherwise.
QString ProgramFolder(const QString& executableFolder);

// The options file that a start reads: the one named name in programFolder; but while that folder has
// none, the one beside a read-only portable copy of the program (whose programFolder is the data
// folder), so that options shipped with such a copy hold until its first save.
QString StartingOptionsFile(const QString& programFolder, const QString& executableFolder, const QString& name);

// numerator / denominator with two decimals, halves rounded away from zero, with the decimal
// separator of the learner's locale and no grouping; empty for a zero denominator.
QString TwoDecimalsText(std::int32_t numerator, std::int32_t denominator);

// A local moment on the calendar, and back.
storage::TCivilMoment CivilOf(const QDateTime& local);
QDateTime DateTimeOf(const storage::TCivilMoment& moment);
// A day counted from the dates' first day (30 December 1899) as the learner's locale writes it short.
QString DayText(std::int64_t day);
