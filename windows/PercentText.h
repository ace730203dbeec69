#pragma once
// Percentages and two-decimal numbers as the learner's locale writes them, from the numbers of
// quiz/Percent.h.

#include <QString>

#include <cstdint>

// numerator / denominator with two decimals, halves rounded away from zero, with the decimal
// separator of the learner's locale and no grouping; empty for a zero denominator.
QString TwoDecimalsText(std::int32_t numerator, std::int32_t denominator);

// A percentage held in hundredths, with its two decimals, "62.50%".
QString HundredthsPercentText(std::int64_t hundredths);

// A whole percentage as the learner's locale writes it, "75%".
QString WholePercentText(int percent);
