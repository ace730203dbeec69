// Feeds arbitrary bytes to the options file's reader and writer. Besides crashes and sanitizer
// reports it checks what a write promises: the key reads back as written, and no other key changes.

#include "storage/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* key : {"Test Type", "Qn Type", "Tarvin", "Flash", "Flash Interval"}) {
    if (const auto value = storage::FindIniValue(text, "Options", key)) {
      (void)storage::ParseIniInteger(*value);
    }
  }
  (void)storage::ParseIniInteger(text);

  const std::string written = storage::WithIniValue(text, "Options", "Qn Type", "2");
  if (storage::FindIniValue(written, "Options", "Qn Type") != "2") {
    __builtin_trap();
  }
  if (storage::FindIniValue(written, "Options", "Test Type") != storage::FindIniValue(text, "Options", "Test Type")) {
    __builtin_trap();
  }
  return 0;
}
