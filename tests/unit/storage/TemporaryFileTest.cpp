// The names of the temporary files a replacement writes: never the same twice, drawn on every letter
// and digit, and known by their form alone.

#include "storage/TemporaryFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace storage;

namespace {

TEST(TemporaryFile, NamesCannotBeGuessedAndAreKnownByTheirForm) {
  std::set<std::string> names;
  std::set<char> letters;
  for (int i = 0; i < 1000; ++i) {
    const std::string name = TemporaryName("tarvin.ini");
    ASSERT_TRUE(IsTemporaryOf(name, "tarvin.ini")) << name;
    ASSERT_FALSE(IsTemporaryOf(name, "results.csv")) << name;
    names.insert(name);
    letters.insert(name.begin() + 12, name.end() - 4);
  }
  EXPECT_EQ(names.size(), 1000U);
  // Every letter and digit comes up: the names draw on all of them.
  EXPECT_EQ(letters.size(), 62U);

  const struct {
    const char* Name;
    bool Temporary;
  } cases[] = {
      {".tarvin.ini.Ab3dEf7hIj9L.tmp", true},   {".tarvin.ini.tmp", false},
      {".tarvin.ini.Ab3dEf7hIj9.tmp", false},   {".tarvin.ini.Ab3dEf7hIj9LM.tmp", false},
      {".tarvin.ini.Ab3dEf7hIj9-.tmp", false},  {"tarvin.ini.Ab3dEf7hIj9L.tmp", false},
      {".tarvin.ini.Ab3dEf7hIj9L.tmp~", false}, {".tarvin.inI.Ab3dEf7hIj9L.tmp", false},
      {".tarvin.ini_Ab3dEf7hIj9L.tmp", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTemporaryOf(c.Name, "tarvin.ini"), c.Temporary) << c.Name;
  }
}

} // namespace
