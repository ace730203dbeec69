#include "Randomness.h"

#ifdef _WIN32
// rand_s, which the C library declares only when asked.
#define _CRT_RAND_S
#include <stdlib.h>
#else
#include <sys/random.h>
#endif

namespace storage {

void FillRandom(std::uint8_t* bytes, std::size_t size) {
#ifdef _WIN32
  // The C library's source on Windows is the system's own (RtlGenRandom), four bytes at a time.
  for (std::size_t at = 0; at < size; at += 4) {
    unsigned int value = 0;
    while (rand_s(&value) != 0) {
    }
    for (std::size_t i = 0; i < 4 && at + i < size; ++i) {
      bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
  }
#else
  std::size_t got = 0;
  while (got < size) {
    const ssize_t more = ::getrandom(bytes + got, size - got, 0);
    got += more > 0 ? static_cast<std::size_t>(more) : 0;
  }
#endif
}

} // namespace storage
