#pragma once
// The learner's options as one record, and their place in the options file: the section "Options"
// and a key for each, named here once. A missing file, key or number gives the option's default,
// which is the main window's design; values out of a control's range are the window's to bring into
// it. A save writes the five described keys in their order in one replacement of the file, and keeps
// every other byte of it. The review option is written after them only while it is on or once the
// file has it, so that a learner who never turns it on never sees it.

#include <cstdint>
#include <string>

namespace storage {

// The options file's name, in the program's folder.
inline constexpr const char* OptionsFileName = "tarvin.ini";

struct TOptions {
  // The test (0 names, 1 symbols) and the question type (0 text box, 1 drop down, 2 multichoice);
  // -1 selects none.
  std::int32_t TestType = 1;
  std::int32_t QnType = 1;
  bool Tarvin = true;
  bool Flash = true;
  // The flash period in milliseconds.
  std::int32_t FlashInterval = 300;
  // Whether the drill asks more often what the learner misses.
  bool Review = false;

  bool operator==(const TOptions&) const = default;
};

TOptions ReadOptions(const std::string& path);
// Raises TIniWriteError when the system refuses the save; the file is then as it was.
void SaveOptions(const std::string& path, const TOptions& options);

// Whether the folder's options file notes that whoever uses the folder was told that its locks may
// not reach other computers ("Folder Warning Shown" in the section "School"), and noting it, which
// raises as SaveOptions does. Told once, the folder's learners are not told again.
bool FolderWarningShown(const std::string& path);
void NoteFolderWarningShown(const std::string& path);

} // namespace storage
