/*
 * Maps bytes to code points and back, and writes code points as UTF-8. Only the 32 bytes from 0x80
 * need the table; the others equal their code points.
 */
#include "Windows1252.h"

#include <array>

namespace letters {

namespace {

// 0x80 to 0x9F. The undefined bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D are the controls of their number.
constexpr std::array<char32_t, 32> Upper = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// Byte 0x80 takes entry 0, the euro sign U+20AC, while 0xE9 stays U+00E9.
char32_t FromWindows1252(std::uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? Upper[byte - 0x80] : byte; }

std::optional<std::uint8_t> ToWindows1252(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<std::uint8_t>(character);
  }
  // The position found gives the byte back: U+20AC at 0 becomes 0x80. A control such as U+0085,
  // whose byte holds another character, is not in the table and yields no value.
  for (std::size_t i = 0; i < Upper.size(); ++i) {
    if (Upper[i] == character) {
      return static_cast<std::uint8_t>(0x80 + i);
    }
  }
  return std::nullopt;
}

std::string Utf8(char32_t character) {
  std::string utf8;
  if (character < 0x80) {
    utf8 += static_cast<char>(character);
  } else if (character < 0x800) {
    utf8 += static_cast<char>(0xC0 | (character >> 6));
    utf8 += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    // Three bytes are enough, as the table's largest code point is U+2122. The euro sign becomes
    // E2 82 AC.
    utf8 += static_cast<char>(0xE0 | (character >> 12));
    utf8 += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (character & 0x3F));
  }
  return utf8;
}

} // namespace letters
