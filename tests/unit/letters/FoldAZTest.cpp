// The program's one letter fold, which typed names and the options file's names compare by: a to z
// as A to Z and no other byte, so that the signs that lie 32 apart in ASCII as the letters' cases do
// ('@' and '`', '[' and '{') and every byte above 127 stay themselves.

#include "letters/FoldAZ.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using letters::SameTextAZ;

namespace {

TEST(FoldAZ, TextsAreTheSameWithOnlyAToZFolded) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view First;
    std::string_view Second;
    bool Same;
  } cases[] = {
      {"Options", "OPTIONS", true},
      {"qn type", "Qn Type", true},
      {"aZ", "Az", true},
      {"", "", true},
      {"a", "", false},
      {"Tarvin", "Tarvin ", false},
      {"abc", "abd", false},
      // Signs beside the letters, each 32 from another as a letter's cases are.
      {"@", "`", false},
      {"[", "{", false},
      {"\\", "|", false},
      {"]", "}", false},
      {"^", "~", false},
      {"_", "\x7F", false},
      // Bytes above 127 are no letters of the fold, whatever a code page makes of them.
      {"\xE9", "\xC9", false},
      {"caf\xE9", "CAF\xC9", false},
      {"\xFF", "\xDF", false},
      // A zero inside a text is a byte like any other.
      {"a\0b"sv, "A\0B"sv, true},
      {"a\0b"sv, "a"sv, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameTextAZ(c.First, c.Second), c.Same) << "'" << c.First << "' and '" << c.Second << "'";
    EXPECT_EQ(SameTextAZ(c.Second, c.First), c.Same) << "'" << c.Second << "' and '" << c.First << "'";
  }
}

} // namespace
