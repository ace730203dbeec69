#pragma once
// The stored files' text: names are Windows-1252 in the results file, UTF-8 in the answers file and in
// every export. This is the table between the two, and the length of a stored name.

#include "results/ResultsCsv.h"
#include "storage/ResultsFile.h"

#include <cstddef>

namespace files {

// The longest name a stored run keeps, in characters of Windows-1252.
inline constexpr std::size_t NameCapacity = storage::NameCapacity;

// The UTF-8 text of each of the 256 bytes of Windows-1252 (letters/Windows1252.h), every byte a
// character of its own.
TUtf8OfAnsi Utf8OfAnsi();

} // namespace files
