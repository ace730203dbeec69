#pragma once
// The one letter fold of the program: a to z as A to Z, every other byte as it is. Typed names and
// the options file's section and key names compare by it; no locale or code page takes part.

#include <string_view>

namespace letters {

constexpr char FoldAZ(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Equal when the texts match with only a to z folded to A to Z; every other byte must be the same.
bool SameTextAZ(std::string_view a, std::string_view b);

} // namespace letters
