#include "Options.h"

#include "IniFile.h"

#include <string_view>

namespace storage {

namespace {

constexpr std::string_view OptionsSection = "Options";
constexpr std::string_view SchoolSection = "School";
constexpr std::string_view FolderWarningKey = "Folder Warning Shown";

// When a save writes an option: always, or only while it is on or already in the file.
enum class TWritten { Always, WhenOnOrKept };

// Each option's key and its field, in the order a save writes them; an option is a number or a
// switch.
struct TOptionKey {
  std::string_view Key;
  std::int32_t TOptions::*Number = nullptr;
  bool TOptions::*Switch = nullptr;
  TWritten Written = TWritten::Always;
};

constexpr TOptionKey OptionKeys[] = {
    {"Test Type", &TOptions::TestType},           {"Qn Type", &TOptions::QnType},
    {"Tarvin", nullptr, &TOptions::Tarvin},       {"Flash", nullptr, &TOptions::Flash},
    {"Flash Interval", &TOptions::FlashInterval}, {"Review", nullptr, &TOptions::Review, TWritten::WhenOnOrKept},
};

} // namespace

TOptions ReadOptions(const std::string& path) {
  const TIniText ini = TIniFile(path).Read();
  TOptions options;
  for (const TOptionKey& option : OptionKeys) {
    if (option.Number) {
      options.*option.Number = ini.ReadInteger(OptionsSection, option.Key, options.*option.Number);
    } else {
      options.*option.Switch = ini.ReadBool(OptionsSection, option.Key, options.*option.Switch);
    }
  }
  return options;
}

void SaveOptions(const std::string& path, const TOptions& options) {
  // The writes in their order, in one save: two copies closing at once never mix their options. An
  // option written only while on or already in the file is judged by the file the save replaces.
  TIniWrites writes;
  for (const TOptionKey& option : OptionKeys) {
    if (option.Number) {
      writes.WriteInteger(OptionsSection, option.Key, options.*option.Number);
    } else {
      writes.WriteBool(OptionsSection, option.Key, options.*option.Switch,
                       option.Written == TWritten::WhenOnOrKept && !(options.*option.Switch) ? TIniWhere::WhereKept
                                                                                             : TIniWhere::Always);
    }
  }
  TIniFile(path).Save(writes);
}

bool FolderWarningShown(const std::string& path) {
  return TIniFile(path).Read().ReadBool(SchoolSection, FolderWarningKey, false);
}

void NoteFolderWarningShown(const std::string& path) {
  TIniWrites writes;
  writes.WriteBool(SchoolSection, FolderWarningKey, true);
  TIniFile(path).Save(writes);
}

} // namespace storage
