#pragma once
// One field of comma-separated values as RFC 4180 has them, written so that a spreadsheet reads it
// as the text it is: a text holding a comma, a quote, CR or LF is quoted, its quotes doubled, and a
// text that a spreadsheet would take for a formula (beginning with =, +, -, @, a tab or CR) gets a
// leading apostrophe. Every export writes its texts through here.

#include <algorithm>
#include <string>
#include <string_view>

// What a spreadsheet reads as the start of a formula.
constexpr bool StartsFormula(char first) {
  return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
}

// The most bytes a field of text takes, each of its bytes written as one: a quote takes two, and the
// quotes around it and the apostrophe that guards it three more.
constexpr std::size_t CsvFieldRoom(std::size_t size) { return 2 * size + 3; }

// Writes text as one field at out and returns its end. put(out, c) writes one character of the text
// (a byte of a single-byte text may take several of UTF-8) and returns its end; the characters that
// decide the quoting are the same byte in Windows-1252 and in UTF-8.
template <class Put> char* WriteCsvField(char* out, std::string_view text, const Put& put) {
  const bool quoted =
      std::any_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
  if (quoted) {
    *out++ = '"';
  }
  if (!text.empty() && StartsFormula(text.front())) {
    *out++ = '\'';
  }
  for (const char c : text) {
    if (c == '"') {
      *out++ = '"';
    }
    out = put(out, c);
  }
  if (quoted) {
    *out++ = '"';
  }
  return out;
}

// Appends text, already UTF-8, as one field.
inline void AppendCsvField(std::string& line, std::string_view text) {
  const std::size_t used = line.size();
  line.resize(used + CsvFieldRoom(text.size()));
  char* end = WriteCsvField(line.data() + used, text, [](char* out, char c) {
    *out = c;
    return out + 1;
  });
  line.resize(static_cast<std::size_t>(end - line.data()));
}
