// One field of comma-separated values: quoted where a spreadsheet needs it, guarded against being
// read as a formula, and its control characters written as U+FFFD.

#include "results/CsvField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CsvField, TextsAreQuotedAndGuardedAsASpreadsheetNeeds) {
  const struct {
    const char* Text;
    const char* Field;
  } cases[] = {
      {"Ada", "Ada"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"=1+1", "'=1+1"},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@sum", "'@sum"},
      // Control characters as U+FFFD, which needs neither quotes nor a guard.
      {"\tx", "\xEF\xBF\xBDx"},
      {"\r=1", "\xEF\xBF\xBD=1"},
      {"=a,b", "\"'=a,b\""},
      {"two\nlines", "two\xEF\xBF\xBDlines"},
      {"two\r\n,lines", "\"two\xEF\xBF\xBD\xEF\xBF\xBD,lines\""},
      {"c1 \xC2\x85 next line", "c1 \xEF\xBF\xBD next line"},
      {"a=b", "a=b"},
  };
  for (const auto& field : cases) {
    std::string line = "x,";
    AppendCsvField(line, field.Text);
    EXPECT_EQ(line, std::string("x,") + field.Field) << field.Text;
  }
}

} // namespace
