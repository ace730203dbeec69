// Feeds arbitrary bytes to the results file's reader, as a file on disk. Besides crashes and sanitizer
// reports it checks what the reader promises: every whole record is handed over in order, a partial
// tail is reported and nothing else is, and no name comes from outside its 20-byte field.

#include "storage/ResultsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {
// A file of the fuzzer's own, removed when it ends. Plain characters, so nothing is destroyed before
// the removal runs.
char Scratch[] = "/tmp/results-fuzz.XXXXXX";

const char* ScratchFile() {
  static const bool made = [] {
    const int descriptor = ::mkstemp(Scratch);
    if (descriptor < 0) {
      std::abort();
    }
    ::close(descriptor);
    std::atexit([] { ::unlink(Scratch); });
    return true;
  }();
  (void)made;
  return Scratch;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFile();
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  if (descriptor < 0 || ::write(descriptor, data, size) != static_cast<ssize_t>(size) || ::close(descriptor) != 0) {
    std::abort();
  }
  std::size_t handed = 0;
  bool failed = false;
  try {
    storage::ReadResults(path, [&](const storage::TResultRec& record) {
      storage::TResultBytes bytes;
      std::memcpy(bytes.data(), data + handed * storage::ResultRecSize, bytes.size());
      const std::size_t length = bytes[0] > 20 ? 20 : bytes[0];
      if (record.Name.size() != length ||
          record.Name.compare(0, length, reinterpret_cast<const char*>(&bytes[1]), length) != 0) {
        __builtin_trap();
      }
      if (storage::EncodeResult(record)[22] != bytes[22] || storage::EncodeResult(record)[35] != bytes[35]) {
        __builtin_trap();
      }
      ++handed;
    });
  } catch (const storage::TInOutError& error) {
    failed = error.ErrorCode() == 100;
    if (!failed) {
      __builtin_trap();
    }
  }
  if (handed != size / storage::ResultRecSize || failed != (size % storage::ResultRecSize != 0)) {
    __builtin_trap();
  }
  return 0;
}
