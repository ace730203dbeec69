#pragma once
// How a screen reader is to say what the drill shows: a chemical symbol spelled letter by letter with
// its capital said, "capital N, a" for Na, since a speech synthesiser reads symbols as words and
// makes pairs of them sound the same (B and Be, C and Si) and never says their case; and the score
// in words. Names are said as they are. What the window draws does not change.

#include <cstdint>
#include <string>
#include <string_view>

namespace quiz {

// A symbol of the element table spelled: "capital H" for H, "capital H, e" for He. Any other text is
// spelled the same way, letter by letter, capitals said.
std::string SpokenSymbol(std::string_view symbol);

// "3 of 4, 75%": the score as said after a verdict, the percentage as the status bar shows it.
// Empty while nothing was attempted.
std::string SpokenScore(std::int32_t correctCount, std::int32_t attemptedCount);

} // namespace quiz
