#pragma once
// One field of comma-separated values as RFC 4180 has them, written so that a spreadsheet reads it
// as the text it is: a text holding a comma or a quote is quoted, its quotes doubled, and a text that
// a spreadsheet would take for a formula (beginning with =, +, -, or @) gets a leading apostrophe.
// Control characters, CR, LF and tab among them, never reach the file: they are written as U+FFFD,
// so that it is plain text throughout, and so need neither quotes nor a guard. Every export writes
// its texts through here.

#include <algorithm>
#include <string>
#include <string_view>

// What a spreadsheet reads as the start of a formula.
constexpr bool StartsFormula(char first) { return first == '=' || first == '+' || first == '-' || first == '@'; }

// The most bytes a field of text takes, each of its bytes written as one: a quote takes two, and the
// quotes around it and the apostrophe that guards it three more.
constexpr std::size_t CsvFieldRoom(std::size_t size) { return 2 * size + 3; }

// Writes text as one field at out and returns its end. put(out, c) writes one character of the text
// (a byte of a single-byte text may take several of UTF-8, a control character U+FFFD) and returns
// its end; the characters that decide the quoting are the same byte in Windows-1252 and in UTF-8.
template <class Put> char* WriteCsvField(char* out, std::string_view text, const Put& put) {
  const bool quoted = std::any_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '"'; });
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

// What stands for a control character in a text, so that an export is always plain text, which every
// spreadsheet takes: U+FFFD.
inline constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// UTF-8 text with each control character (C0, DEL and C1, CR, LF and tab among them) as U+FFFD.
inline std::string WithoutControls(std::string_view utf8) {
  std::string plain;
  plain.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const bool c1 = byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      plain += ReplacementCharacter;
      i += c1 ? 1 : 0;
    } else {
      plain += utf8[i];
    }
  }
  return plain;
}

// Whether UTF-8 text holds a control character (C0, DEL or C1).
inline bool HasControls(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 || byte == 0x7F ||
        (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F &&
         static_cast<unsigned char>(utf8[i + 1]) >= 0x80)) {
      return true;
    }
  }
  return false;
}

// The most bytes a field of UTF-8 text takes once its control characters are U+FFFD: three for each
// byte at worst.
constexpr std::size_t Utf8FieldRoom(std::size_t size) { return CsvFieldRoom(3 * size); }

// Writes text, already UTF-8, as one field at out, which has room for Utf8FieldRoom(text.size())
// bytes, its control characters as U+FFFD; returns its end. A text without any, as nearly every one
// is, is written as it is.
inline char* WriteUtf8Field(char* out, std::string_view text) {
  // Most texts hold no byte that needs a thought: no quote, no comma, no control character nor the
  // lead byte of one, and start no formula. They are copied whole.
  const bool asItIs =
      (text.empty() || !StartsFormula(text.front())) && std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || byte == 0xC2 || c == '"' || c == ',';
      });
  if (asItIs) {
    return std::copy(text.begin(), text.end(), out);
  }
  const auto plain = [](char* to, char c) {
    *to = c;
    return to + 1;
  };
  return HasControls(text) ? WriteCsvField(out, WithoutControls(text), plain) : WriteCsvField(out, text, plain);
}

// Appends text, already UTF-8, as one field, its control characters written as U+FFFD.
inline void AppendCsvField(std::string& line, std::string_view text) {
  const std::size_t used = line.size();
  line.resize(used + Utf8FieldRoom(text.size()));
  line.resize(static_cast<std::size_t>(WriteUtf8Field(line.data() + used, text) - line.data()));
}
