#include "ExportCommand.h"

#include "platform/AnsiText.h"
#include "platform/ProgramFolder.h"
#include "results/ResultsCsv.h"
#include "storage/ResultsFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace app {

namespace {

// The folder of the running program, found without the application object that would tell it.
QString ExecutableFolder() {
  std::error_code unknown;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  return unknown ? QStringLiteral(".") : QFile::decodeName(program.parent_path().c_str());
}

void Complain(const std::string& path, const char* message) {
  std::fprintf(stderr, "element-tarvin: %s: %s\n", path.c_str(), message);
}

} // namespace

int ExportResultsCommand(const std::string& file) {
  const TUtf8OfAnsi utf8 = platform::Utf8OfAnsi();
  return ExportCommand(
      file, storage::ResultsFileName,
      [&utf8](const std::string& results, const std::string& csv) { ExportResults(results, csv, utf8); },
      [&utf8](const std::string& results) { return ResultsCsv(results, utf8); });
}

int ExportCommand(const std::string& file, const char* storedName,
                  const std::function<void(const std::string& stored, const std::string& file)>& toFile,
                  const std::function<std::string(const std::string& stored)>& asText) {
  try {
    const std::string stored =
        QFile::encodeName(ProgramFolder(ExecutableFolder()) + QLatin1String(storedName)).toStdString();
    if (file != "-") {
      toFile(stored, file);
      return 0;
    }
    const std::string text = asText(stored);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
      Complain("standard output", storage::TInOutError::FromSystem(errno).what());
      return 1;
    }
    return 0;
  } catch (const TExportError& error) {
    Complain(error.Path(), error.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "element-tarvin: %s\n", error.what());
  }
  return 1;
}

} // namespace app
