#pragma once
// The options file: a profile (INI) file read and written the way hand-edited files expect. Names
// match without regard to letter case, blanks around names and values and quotes around a value are
// ignored, lines starting with ';' are comments, CR LF and LF both end a line, and the first matching
// section and key win. A UTF-8 byte-order mark at the start, as some editors write, is read through.
// A write changes only its key's line, adds the key or the section where missing, and keeps every
// other byte. Bytes are taken as they are; nothing is converted.
//
// Reading never fails: a file that cannot be read, anything under the name that is not a regular file
// of at most IniFileCapacity bytes, and a link that the link rule refuses (FilePlace.h) read as an
// empty one. A save replaces the file once, through a temporary file in the same folder and under a
// lock that other copies of the program honour, so the file on disk is always the old one or the new
// one (SafeFile.h); a save the system refuses, one that would make the file larger than
// IniFileCapacity, and one that waits too long for another copy raise TIniWriteError and leave the
// file as it was.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace storage {

// Five options take some eighty bytes and a well-commented file a few thousand; a larger file is not
// an options file, and is neither read nor written over.
inline constexpr std::uint64_t IniFileCapacity = 1 << 20;

// "Unable to write to PATH", or for the causes that a shared folder brings (a link not followed, a file
// another program holds) their own message, which names the path too.
class TIniWriteError final : public std::runtime_error {
public:
  TIniWriteError(const std::string& path, int error);

private:
  static std::string MessageOf(const std::string& path, int error);
};

// The value of key in the first section named section, quotes removed; nothing when either is missing.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section, std::string_view key);

// text with key set to value: its line replaced, or the key added after the last entry of its
// section, or the section appended with the key.
std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

// A 32-bit integer as the options are read: "0x" and more hexadecimal, or an optional sign followed
// by decimal digits or by '$' and hexadecimal digits. Anything else, trailing characters and values
// out of range included, is nothing.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

// The keys of a file's text as it was read once.
class TIniText final {
public:
  explicit TIniText(std::string text) : Text(std::move(text)) {}

  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
  // An integer: 0 is false, any other is true; anything else gives the fallback.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

private:
  std::string Text;
};

// Whether a write sets its key wherever, or only where the file already has it.
enum class TIniWhere { Always, WhereKept };

// Writes gathered for one save, applied in their order: the bytes are those that the same writes, each
// to the file at once, would leave.
class TIniWrites final {
public:
  void WriteString(std::string_view section, std::string_view key, std::string_view value,
                   TIniWhere where = TIniWhere::Always);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value, TIniWhere where = TIniWhere::Always);

  std::string AppliedTo(std::string_view text) const;

private:
  struct TWrite {
    std::string Section;
    std::string Key;
    std::string Value;
    TIniWhere Where;
  };
  std::vector<TWrite> Writes;
};

class TIniFile final {
public:
  // path is the file's full path; the file need not exist.
  explicit TIniFile(std::string path) : Path(std::move(path)) {}

  // The file read once, for reading several keys.
  TIniText Read() const;
  // Each of these reads the file.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
  // An integer: 0 is false, any other is true; anything else gives the fallback.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Each of these is a save of its own.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // One save of all the writes: the file is read once and replaced once.
  void Save(const TIniWrites& writes);

private:
  std::string Path;
};

} // namespace storage
