/*
 * Compares byte by byte through FoldAZ; texts of different lengths never match.
 */
#include "FoldAZ.h"

#include <algorithm>

namespace letters {

bool SameTextAZ(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return FoldAZ(x) == FoldAZ(y); });
}

} // namespace letters
