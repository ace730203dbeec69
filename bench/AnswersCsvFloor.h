#pragma once
// The floor of the answers export, written apart from the program: SQLite's own calls on one thread,
// stepping through every stored answer, each text written as the export writes it into one buffer,
// and the buffer written to the file in one call.

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace bench {

class TAnswersCsvFloor {
public:
  void Write(const std::string& answers, const std::string& csv) {
    sqlite3* db = nullptr;
    sqlite3_stmt* row = nullptr;
    if (sqlite3_open_v2(answers.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT run_time, learner, test, question_type, element, given, right, ms FROM answers"
                           " ORDER BY rowid",
                           -1, &row, nullptr) != SQLITE_OK) {
      throw std::runtime_error("cannot read " + answers);
    }
    Out.resize(1 << 20);
    std::size_t used = 0;
    const auto put = [&](std::string_view text) {
      if (Out.size() - used < text.size()) {
        Out.resize(2 * Out.size() + text.size());
      }
      std::memcpy(Out.data() + used, text.data(), text.size());
      used += text.size();
    };
    put("Time,Name,Test,Question type,Element,Given,Right,Milliseconds\r\n");
    std::string line;
    while (sqlite3_step(row) == SQLITE_ROW) {
      line.clear();
      for (int column = 0; column < 6; ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        Field(line, std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column))));
        line += ',';
      }
      line += sqlite3_column_int(row, 6) != 0 ? '1' : '0';
      line += ',';
      char digits[24];
      line.append(digits, std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(row, 7)).ptr);
      line += "\r\n";
      put(line);
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
    const int file = ::open(csv.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0 || ::write(file, Out.data(), used) != static_cast<ssize_t>(used) || ::close(file) != 0) {
      throw std::runtime_error("cannot write " + csv);
    }
  }

private:
  // A text quoted where it holds a comma or a quote, guarded where it starts a formula, its control
  // characters as U+FFFD.
  static void Field(std::string& line, std::string_view text) {
    // A text of plain characters, as nearly every one is, is copied whole.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != ','; }) &&
        (text.empty() || (text[0] != '=' && text[0] != '+' && text[0] != '-' && text[0] != '@'))) {
      line += text;
      return;
    }
    const bool quoted = text.find_first_of(",\"") != std::string_view::npos;
    if (quoted) {
      line += '"';
    }
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) {
      line += '\'';
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte == '"') {
        line += "\"\"";
      } else if (byte < 0x20 || byte == 0x7F) {
        line += "\xEF\xBF\xBD";
      } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
        line += "\xEF\xBF\xBD";
        ++i;
      } else {
        line += text[i];
      }
    }
    if (quoted) {
      line += '"';
    }
  }

  std::vector<char> Out;
};

} // namespace bench
