#pragma once
// Whole-file reading, and replacing a file so that a crash or a full disk leaves either the old file
// or the new one, never part of one: the new bytes go to a temporary file in the same folder, are
// flushed to the disk, and then take the old file's place in one step.

#include <string>

namespace storage {

enum class TFileRead { Read, Missing, Unreadable };

// Reads the whole file into bytes; bytes is left empty unless the result is Read.
TFileRead ReadWholeFile(const std::string& path, std::string& bytes);

// Replaces the file at path (following a symbolic link to its target) with bytes, keeping its
// permissions. A read-only file or folder, a full disk or any other refusal returns false and leaves
// the file and the folder as they were.
bool ReplaceFile(const std::string& path, const std::string& bytes);

} // namespace storage
