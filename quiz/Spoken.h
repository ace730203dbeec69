#pragma once
// How a screen reader is to say what the drill shows: a chemical symbol spelled letter by letter with
// its capital said, "capital N, a" for Na, since a speech synthesiser reads symbols as words and
// makes pairs of them sound the same (B and Be, C and Si) and never says their case. Names are said
// as they are. What the window draws does not change.

#include <string>
#include <string_view>

namespace quiz {

// A symbol of the element table spelled: "capital H" for H, "capital H, e" for He. Any other text is
// spelled the same way, letter by letter, capitals said.
std::string SpokenSymbol(std::string_view symbol);

} // namespace quiz
