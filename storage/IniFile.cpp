#include "IniFile.h"

#include "PosixFile.h"
#include "SafeFile.h"

#include "letters/FoldAZ.h"

#include <cstdint>

namespace storage {

namespace {

using letters::FoldAZ;

constexpr std::string_view Blanks = " \t";

#ifdef _WIN32
constexpr std::string_view NativeLineEnd = "\r\n";
#else
constexpr std::string_view NativeLineEnd = "\n";
#endif

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

enum class TLineKind { Blank, Comment, Section, Entry };

// One line of the file: where its text and its line end are, and what it says.
struct TLine {
  std::size_t Begin = 0;
  std::size_t End = 0;  // end of the text, before the line end
  std::size_t Next = 0; // start of the next line
  TLineKind Kind = TLineKind::Blank;
  std::string_view Name; // section name or key, trimmed
  std::string_view Value;
};

// The UTF-8 byte-order mark that Notepad and other editors write at the start of a file.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Where the first line starts: a byte-order mark belongs to no line; it is read through, and a write
// keeps it where it is.
std::size_t LinesStart(std::string_view text) { return text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0; }

std::vector<TLine> Lines(std::string_view text) {
  std::vector<TLine> lines;
  std::size_t at = LinesStart(text);
  while (at < text.size()) {
    TLine line;
    line.Begin = at;
    const std::size_t feed = text.find('\n', at);
    line.Next = feed == std::string_view::npos ? text.size() : feed + 1;
    line.End = feed == std::string_view::npos ? text.size() : feed;
    // A CR belongs to the line end only just before the LF; anywhere else it is text.
    if (feed != std::string_view::npos && line.End > line.Begin && text[line.End - 1] == '\r') {
      --line.End;
    }
    const std::string_view content = Trimmed(text.substr(line.Begin, line.End - line.Begin));
    if (content.empty()) {
      line.Kind = TLineKind::Blank;
    } else if (content.front() == ';') {
      line.Kind = TLineKind::Comment;
    } else if (content.front() == '[') {
      line.Kind = TLineKind::Section;
      const std::size_t close = content.find(']');
      line.Name = Trimmed(content.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    } else {
      line.Kind = TLineKind::Entry;
      const std::size_t equals = content.find('=');
      line.Name = Trimmed(content.substr(0, equals));
      line.Value = equals == std::string_view::npos ? std::string_view() : Trimmed(content.substr(equals + 1));
    }
    lines.push_back(line);
    at = line.Next;
  }
  return lines;
}

// Where the first section of that name starts and ends, as indexes into the lines.
struct TSectionSpan {
  std::size_t Header;
  std::size_t End; // one past its last line
};

std::optional<TSectionSpan> FindSection(const std::vector<TLine>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].Kind == TLineKind::Section && letters::SameTextAZ(lines[i].Name, section)) {
      std::size_t end = i + 1;
      while (end < lines.size() && lines[end].Kind != TLineKind::Section) {
        ++end;
      }
      return TSectionSpan{i, end};
    }
  }
  return std::nullopt;
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string_view LineEndOf(std::string_view text) {
  const std::size_t feed = text.find('\n');
  if (feed == std::string_view::npos) {
    return NativeLineEnd;
  }
  return feed > 0 && text[feed - 1] == '\r' ? std::string_view("\r\n") : std::string_view("\n");
}

// Ends the last line of text, which has no line end yet. A CR already there is the line's own text,
// which a bare LF would turn into a line end; a full CR LF keeps it text.
void EndLastLine(std::string& text, std::string_view lineEnd) {
  text += text.back() == '\r' ? std::string_view("\r\n") : lineEnd;
}

std::optional<std::uint32_t> Digits(std::string_view digits, unsigned base) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : digits) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && FoldAZ(c) >= 'A' && FoldAZ(c) <= 'F') {
      digit = static_cast<unsigned>(FoldAZ(c) - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    if (value > UINT32_MAX) {
      return std::nullopt;
    }
  }
  return static_cast<std::uint32_t>(value);
}

} // namespace

TIniWriteError::TIniWriteError(const std::string& path, int error) : std::runtime_error(MessageOf(path, error)) {}

std::string TIniWriteError::MessageOf(const std::string& path, int error) {
  const std::string sharing = SharingMessage(error, path);
  return sharing.empty() ? "Unable to write to " + path : sharing;
}

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section, std::string_view key) {
  const std::vector<TLine> lines = Lines(text);
  const auto span = FindSection(lines, section);
  if (!span) {
    return std::nullopt;
  }
  for (std::size_t i = span->Header + 1; i < span->End; ++i) {
    if (lines[i].Kind == TLineKind::Entry && letters::SameTextAZ(lines[i].Name, key)) {
      return std::string(Unquoted(lines[i].Value));
    }
  }
  return std::nullopt;
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  const std::string_view lineEnd = LineEndOf(text);
  const std::vector<TLine> lines = Lines(text);
  // Appended piece by piece: GCC 12 at -O3 takes a literal added to a string for an overlapping copy.
  std::string entry(key);
  entry += '=';
  entry.append(value);
  std::string result;

  const auto span = FindSection(lines, section);
  if (!span) {
    result = text;
    if (result.size() > LinesStart(text) && result.back() != '\n') {
      EndLastLine(result, lineEnd);
    }
    result += '[';
    result.append(section);
    result += ']';
    result.append(lineEnd);
    result += entry;
    result.append(lineEnd);
    return result;
  }
  for (std::size_t i = span->Header + 1; i < span->End; ++i) {
    if (lines[i].Kind == TLineKind::Entry && letters::SameTextAZ(lines[i].Name, key)) {
      result.append(text.substr(0, lines[i].Begin));
      result += entry;
      result.append(text.substr(lines[i].End));
      return result;
    }
  }
  // After the section's last entry, or right after its header when it has none.
  std::size_t after = span->Header;
  for (std::size_t i = span->Header + 1; i < span->End; ++i) {
    if (lines[i].Kind == TLineKind::Entry) {
      after = i;
    }
  }
  const TLine& previous = lines[after];
  result.append(text.substr(0, previous.Next));
  if (text[previous.Next - 1] != '\n') {
    EndLastLine(result, lineEnd);
  }
  result += entry;
  result += lineEnd;
  result.append(text.substr(previous.Next));
  return result;
}

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const auto value = Digits(text.substr(2), 16);
    return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value)) : std::nullopt;
  }
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!text.empty() && text.front() == '$') {
    // Hexadecimal is a 32-bit pattern, so $FFFFFFFF is -1, as the classic reader had it.
    const auto value = Digits(text.substr(1), 16);
    if (!value) {
      return std::nullopt;
    }
    const auto pattern = static_cast<std::int32_t>(*value);
    return negative ? static_cast<std::int32_t>(0U - *value) : pattern;
  }
  const auto value = Digits(text, 10);
  if (!value || *value > (negative ? 2147483648U : 2147483647U)) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? 0U - *value : *value);
}

void TIniWrites::WriteString(std::string_view section, std::string_view key, std::string_view value, TIniWhere where) {
  Writes.push_back({std::string(section), std::string(key), std::string(value), where});
}

void TIniWrites::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniWrites::WriteBool(std::string_view section, std::string_view key, bool value, TIniWhere where) {
  WriteString(section, key, value ? "1" : "0", where);
}

std::string TIniWrites::AppliedTo(std::string_view text) const {
  std::string result(text);
  for (const TWrite& write : Writes) {
    if (write.Where == TIniWhere::Always || FindIniValue(result, write.Section, write.Key)) {
      result = WithIniValue(result, write.Section, write.Key, write.Value);
    }
  }
  return result;
}

std::string TIniText::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  return FindIniValue(Text, section, key).value_or(std::string(fallback));
}

std::int32_t TIniText::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
  return ParseIniInteger(ReadString(section, key, "")).value_or(fallback);
}

bool TIniText::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

TIniText TIniFile::Read() const {
  std::string text;
  ReadWholeFile(Path, text, IniFileCapacity);
  return TIniText(std::move(text));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  return Read().ReadString(section, key, fallback);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
  return Read().ReadInteger(section, key, fallback);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return Read().ReadBool(section, key, fallback);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  TIniWrites one;
  one.WriteString(section, key, value);
  Save(one);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  TIniWrites one;
  one.WriteInteger(section, key, value);
  Save(one);
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  TIniWrites one;
  one.WriteBool(section, key, value);
  Save(one);
}

void TIniFile::Save(const TIniWrites& writes) {
  // A file that is there but cannot be read is not written over with only these keys.
  if (const int error =
          ChangeFile(Path, IniFileCapacity, [&writes](std::string_view old) { return writes.AppliedTo(old); });
      error != 0) {
    throw TIniWriteError(Path, error);
  }
}

} // namespace storage
