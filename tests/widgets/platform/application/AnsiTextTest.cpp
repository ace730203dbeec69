// The single-byte text of the program's files: Windows-1252 both ways.

#include "support/QtPrinting.h"

#include "platform/application/AnsiText.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiText, ConvertsWindows1252BothWays) {
  const QString text = QStringLiteral("Gr\u00fc\u00dfe \u20ac\u2019");
  const std::string bytes = platform::ToAnsi(text);
  EXPECT_EQ(bytes, "Gr\xfc\xdf"
                   "e \x80\x92");
  EXPECT_EQ(platform::FromAnsi(bytes), text);
  EXPECT_TRUE(platform::FitsAnsi(text));
  EXPECT_FALSE(platform::FitsAnsi(QStringLiteral("\u65e5\u672c")));
  EXPECT_EQ(platform::ToAnsi(QStringLiteral("a\u65e5b")), "a?b");
}

} // namespace
