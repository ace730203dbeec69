// Feeds arbitrary bytes to the options file's reader and writer. Besides crashes and sanitizer
// reports it checks what a save promises: every key it writes reads back as written, and keys it
// does not write, in its section or another, read as they did.

#include "storage/IniFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, std::int32_t>, 5> Saved = {{
    {"Test Type", -1},
    {"Qn Type", 2},
    {"Tarvin", 0},
    {"Flash", 1},
    {"Flash Interval", 800},
}};

// Keys a save leaves alone: near names in its own section, and its own names in another.
constexpr std::array<std::pair<const char*, const char*>, 4> Untouched = {{
    {"Options", "Flash Intervals"},
    {"Options", "Test"},
    {"Other", "Test Type"},
    {"Other", "Flash"},
}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& [key, value] : Saved) {
    if (const auto found = storage::FindIniValue(text, "Options", key)) {
      (void)storage::ParseIniInteger(*found);
    }
  }
  (void)storage::ParseIniInteger(text);

  storage::TIniWrites save;
  for (const auto& [key, value] : Saved) {
    save.WriteInteger("Options", key, value);
  }
  const std::string written = save.AppliedTo(text);
  for (const auto& [key, value] : Saved) {
    const std::optional<std::string> found = storage::FindIniValue(written, "Options", key);
    if (!found || storage::ParseIniInteger(*found) != value) {
      __builtin_trap();
    }
  }
  for (const auto& [section, key] : Untouched) {
    if (storage::FindIniValue(written, section, key) != storage::FindIniValue(text, section, key)) {
      __builtin_trap();
    }
  }
  return 0;
}
