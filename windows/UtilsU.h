#pragma once
// What the windows share: handing a link to the desktop, and numbers as the learner's locale writes
// them.

#include <QString>

#include <cstdint>

// Hands the whole text to the desktop's default handler for it (the mail program for a "mailto:"
// link, the web browser for a web address), never through a shell or a command line, so no text can
// run anything. A target that nothing opens changes nothing and reports nothing.
void ShellLaunch(const QString& target);

// numerator / denominator with two decimals, halves rounded away from zero, with the decimal
// separator of the learner's locale and no grouping; empty for a zero denominator.
QString TwoDecimalsText(std::int32_t numerator, std::int32_t denominator);

// A whole percentage as the learner's locale writes it, "75%".
QString WholePercentText(int percent);
