// Percentages and two-decimal numbers: every two-decimal text rounded on its exact value and
// untouched by the C library's locale, and the hundredths a percentage sorts by agreeing with exact
// arithmetic.

#include "quiz/Percent.h"
#include "quiz/Score.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

using namespace quiz;

namespace {

// The C library's locale, set as Qt sets it from the learner's, for the length of a test: no text
// may follow it.
class CLibraryLocale : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
  void SetUp() override {
    Saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, GetParam().first), nullptr)
        << GetParam().first << " is missing: scripts/install-deps generates it";
  }
  void TearDown() override { std::setlocale(LC_ALL, Saved.c_str()); }
  std::string Separator() const { return GetParam().second; }

private:
  std::string Saved;
};

TEST_P(CLibraryLocale, EveryFlashIntervalIsRoundedOnItsExactDecimal) {
  for (int position = 100; position <= 800; ++position) {
    // position / 1000 is 0.abc exactly; two decimals keep 0.ab, one more when c is 5 or above.
    const int kept = position / 10 + (position % 10 >= 5 ? 1 : 0);
    // Appended rather than added up, which GCC 12 at -O3 wrongly takes for an overlapping copy
    // (-Wrestrict) once this test has a file of its own.
    std::string expected = std::to_string(kept / 100);
    expected += Separator();
    expected += std::to_string(kept / 10 % 10);
    expected += std::to_string(kept % 10);
    ASSERT_EQ(TwoDecimals(position, 1000, Separator()), expected) << position;
  }
}

TEST_P(CLibraryLocale, TrickyFractionsRoundHalfAwayFromZero) {
  const struct {
    std::int32_t Numerator;
    std::int32_t Denominator;
    const char* Expected; // with '.' for the separator
  } cases[] = {
      {TimesHundred(1), 32, "3.13"},   // 3.125
      {TimesHundred(3), 4000, "0.08"}, // 0.075, just below in binary
      {TimesHundred(2), 3, "66.67"},   //
      {105, 1000, "0.11"},             // 0.105, just below in binary
      {125, 1000, "0.13"},             //
      {2675, 1000, "2.68"},            // an exact half in decimal
      {99995, 1000, "100.00"},         //
      {TimesHundred(19), 200, "9.50"}, //
      {TimesHundred(9), 10, "90.00"},  //
      {0, 1, "0.00"},                  //
      {-3, 2, "-1.50"},                //
      {-1, 1000, "0.00"},              // no sign on a zero
      {-5, 1000, "-0.01"},             // away from zero on both sides
      {TimesHundred(7), -8, "-87.50"}, //
      {TimesHundred(65535), 1, "6553500.00"},
      {TimesHundred(21474837), 21474837, "-100.00"}, // the product wraps in 32 bits, as it always has
      {std::numeric_limits<std::int32_t>::min(), 1, "-2147483648.00"},
      {1, std::numeric_limits<std::int32_t>::max(), "0.00"},
      {7, 0, ""},
  };
  for (const auto& c : cases) {
    std::string expected = c.Expected;
    if (const auto point = expected.find('.'); point != std::string::npos) {
      expected.replace(point, 1, Separator());
    }
    EXPECT_EQ(TwoDecimals(c.Numerator, c.Denominator, Separator()), expected) << c.Numerator << "/" << c.Denominator;
  }
  EXPECT_EQ(ScoreText(1, 8), "1 / 8 = 12%");
  EXPECT_EQ(ScoreText(2, 3), "2 / 3 = 67%");
}

// Windows' C library names its locales after the language and the country.
#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(Percent, CLibraryLocale,
                         ::testing::Values(std::pair{"C", "."}, std::pair{"German_Germany.1252", ","},
                                           std::pair{"French_France.1252", ","}),
                         [](const auto& info) { return std::string(info.param.first).substr(0, 6); });
#else
INSTANTIATE_TEST_SUITE_P(Percent, CLibraryLocale,
                         ::testing::Values(std::pair{"C", "."}, std::pair{"de_DE.UTF-8", ","},
                                           std::pair{"fr_FR.UTF-8", ","}),
                         [](const auto& info) { return std::string(info.param.first).substr(0, 5); });
#endif

TEST(Percent, HundredthsOfEveryPercentageAgreeWithExactArithmetic) {
  // The key a percentage sorts by is the number its text shows: 100 c / a rounded half away from zero.
  for (std::int32_t attempted = 1; attempted <= 3000; ++attempted) {
    for (std::int32_t correct = 0; correct <= attempted; ++correct) {
      const std::int64_t exact = (std::int64_t{20000} * correct + attempted) / (std::int64_t{2} * attempted);
      ASSERT_EQ(Hundredths(TimesHundred(correct), attempted), exact) << correct << "/" << attempted;
    }
  }
  // Every count a stored run can hold, at the edges of what its numerator can be, and just past them.
  const auto exactly = [](std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t twice = 200 * numerator + (numerator < 0 ? -denominator : denominator);
    return twice / (2 * denominator);
  };
  for (std::int32_t attempted = 1; attempted <= 65'536; ++attempted) {
    for (const std::int32_t correct : {0, 1, attempted / 2, attempted / 3, attempted - 1, attempted, 65'535, 65'536}) {
      ASSERT_EQ(Hundredths(TimesHundred(correct), attempted), exactly(TimesHundred(correct), attempted))
          << correct << "/" << attempted;
    }
  }
  EXPECT_EQ(Hundredths(-3, 2), -150);
  EXPECT_FALSE(Hundredths(1, 0).has_value());
}

} // namespace
