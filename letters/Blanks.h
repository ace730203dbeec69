#pragma once
// The blanks a learner's name may carry at either end, which never make it another learner's.

#include <string_view>

namespace letters {

// The text without the blanks (spaces) at either end.
constexpr std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view()
                                         : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace letters
