#pragma once
// The program's code page, Windows-1252, as a table of its own rather than a converter of the
// system's or of Qt's: the same on every platform, whether or not Qt was built with ICU. Bytes 0x00
// to 0x7F and 0xA0 to 0xFF are the characters of the same number; 0x80 to 0x9F hold the code page's
// own, and the five it leaves undefined stand for the control characters of their number, as
// Windows and ICU have them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace letters {

// The character of a byte.
char32_t FromWindows1252(std::uint8_t byte);

// The byte of a character, where the code page holds it.
std::optional<std::uint8_t> ToWindows1252(char32_t character);

// The UTF-8 text of a character of the code page.
std::string Utf8(char32_t character);

} // namespace letters
