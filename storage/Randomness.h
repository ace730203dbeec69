#pragma once
// Bytes from the system's source of randomness, for names and ids nobody can guess.

#include <cstddef>
#include <cstdint>

namespace storage {

// Fills bytes with size random bytes.
void FillRandom(std::uint8_t* bytes, std::size_t size);

} // namespace storage
