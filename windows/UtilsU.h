#pragma once
// Small utilities of the windows: handing a link to the desktop, the folder the program keeps its
// files in, and numbers as the learner's locale writes them.

#include <QString>

#include <cstdint>

// Hands the whole text to the desktop's default handler for it (the mail program for a "mailto:"
// link, the web browser for a web address), never through a shell or a command line, so no text can
// run anything. A target that nothing opens changes nothing and reports nothing.
void ShellLaunch(const QString& target);

// The folder of the program's files, ending with a separator: the executable's own folder when it can
// be written, as for a copy in the build folder or a portable copy; otherwise, as for a copy installed
// into a system folder, the learner's data folder ($XDG_DATA_HOME/element-tarvin/, by default
// ~/.local/share/element-tarvin/), made on first use.
QString ProgramFolder(const QString& executableFolder);

// numerator / denominator with two decimals, halves rounded away from zero, with the decimal
// separator of the learner's locale and no grouping; empty for a zero denominator.
QString TwoDecimalsText(std::int32_t numerator, std::int32_t denominator);
