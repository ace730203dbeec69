#pragma once
// The floor of the results export, written apart from the program: plain code on one thread that
// reads the whole results file at once (TightFloor.h), writes every line as the export writes it
// into a buffer made once, and writes the buffer to the file in one call.

#include "TightFloor.h"

#include "results/ResultsCsv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace bench {

class TResultsCsvFloor {
public:
  explicit TResultsCsvFloor(const TUtf8OfAnsi& utf8) {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      const std::string& character = utf8[byte];
      const bool c1 = character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
                      static_cast<unsigned char>(character[1]) < 0xA0;
      Text[byte] = byte < 0x20 || byte == 0x7F || character.empty() || c1 ? "\xEF\xBF\xBD" : character;
      // Room for four bytes, each character copied in one small move.
      Text[byte].reserve(4);
    }
  }

  void Write(const std::string& results, const std::string& csv) {
    Records.Read(results);
    Out.resize(64 + Records.Size() * 112);
    char* out = Out.data();
    out = Put(out, "Date,Name,Correct,Attempted,Percent\r\n");
    for (std::size_t i = 0; i < Records.Size(); ++i) {
      out = Line(out, Records[i]);
    }
    const int file = ::open(csv.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const auto size = static_cast<std::size_t>(out - Out.data());
    if (file < 0 || ::write(file, Out.data(), size) != static_cast<ssize_t>(size) || ::close(file) != 0) {
      throw std::runtime_error("cannot write " + csv);
    }
  }

private:
  static char* Put(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }
  static char* Two(char* out, long value) {
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
  }

  char* Line(char* out, const TFloorRecord& record) const {
    // The date: days and milliseconds, then the calendar by the era arithmetic.
    const double whole = std::trunc(record.Date);
    long day = static_cast<long>(whole);
    long ms = std::llround(std::fabs(record.Date - whole) * 86'400'000.0);
    if (ms >= 86'400'000) {
      ms -= 86'400'000;
      ++day;
    }
    const long z = day - 25'569 + 719'468;
    const long era = (z >= 0 ? z : z - 146'096) / 146'097;
    const long doe = z - era * 146'097;
    const long yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long dayOfMonth = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    out = Two(Two(out, year / 100), year % 100);
    *out++ = '-';
    out = Two(out, month);
    *out++ = '-';
    out = Two(out, dayOfMonth);
    *out++ = ' ';
    out = Two(out, ms / 3'600'000);
    *out++ = ':';
    out = Two(out, ms / 60'000 % 60);
    *out++ = ':';
    out = Two(out, ms / 1000 % 60);
    *out++ = ',';
    // The name: guarded where it starts a formula, quoted where it holds a comma, a quote, CR or LF,
    // and copied whole where it is plain ASCII, as most are.
    const std::size_t length = std::min<std::size_t>(record.Length, 20);
    const char first = length > 0 ? record.Name[0] : ' ';
    const bool formula = first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
    bool plain = true;
    bool quoted = false;
    for (std::size_t i = 0; i < length; ++i) {
      const char c = record.Name[i];
      plain = plain && c >= 0x20 && c < 0x7F && c != '"' && c != ',';
      quoted = quoted || c == ',' || c == '"' || c == '\r' || c == '\n';
    }
    if (quoted) {
      *out++ = '"';
    }
    if (formula) {
      *out++ = '\'';
    }
    if (plain) {
      std::memcpy(out, record.Name, 20);
      out += length;
    } else {
      for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(record.Name[i]);
        if (c == '"') {
          *out++ = '"';
        }
        std::memcpy(out, Text[c].data(), 4);
        out += Text[c].size();
      }
    }
    if (quoted) {
      *out++ = '"';
    }
    *out++ = ',';
    out = std::to_chars(out, out + 8, record.Correct).ptr;
    *out++ = ',';
    out = std::to_chars(out, out + 8, record.Attempted).ptr;
    *out++ = ',';
    if (record.Attempted != 0) {
      const std::uint32_t hundredths = (record.Correct * 20'000U + record.Attempted) / (2U * record.Attempted);
      out = std::to_chars(out, out + 12, hundredths / 100).ptr;
      *out++ = '.';
      out = Two(out, hundredths % 100);
    }
    return Put(out, "\r\n");
  }

  std::string Text[256];
  TTightFloor Records;
  std::vector<char> Out;
};

} // namespace bench
