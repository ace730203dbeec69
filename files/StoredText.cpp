/*
 * Chains two conversions for each byte value, so that names can later be converted by lookup.
 */
#include "StoredText.h"

#include "letters/Windows1252.h"

namespace files {

TUtf8OfAnsi Utf8OfAnsi() {
  TUtf8OfAnsi utf8;
  for (std::size_t byte = 0; byte < utf8.size(); ++byte) {
    utf8[byte] = letters::Utf8(letters::FromWindows1252(static_cast<std::uint8_t>(byte)));
  }
  return utf8;
}

} // namespace files
