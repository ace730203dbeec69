#include "ExportCommand.h"

#include "files/ProgramFolder.h"
#include "platform/application/AnsiText.h"
#include "results/ResultsCsv.h"
#include "storage/ResultsFile.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

namespace app {

namespace {

// The folder of the running program, found without the application object that would tell it.
QString ExecutableFolder() {
  std::error_code unknown;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  return unknown ? QStringLiteral(".") : QFile::decodeName(program.parent_path().c_str());
}

// One line on standard error that names the file, unless the message names it already.
void Complain(const std::string& path, const char* message) {
  if (std::string_view(message).find(path) != std::string_view::npos) {
    std::fprintf(stderr, "element-tarvin: %s\n", message);
  } else {
    std::fprintf(stderr, "element-tarvin: %s: %s\n", path.c_str(), message);
  }
}

// A write to standard output that failed, on its way out of the reading of the results.
struct TOutputFailed {
  int Error;
};

} // namespace

int ExportResultsCommand(const std::string& file) {
  const TUtf8OfAnsi utf8 = platform::Utf8OfAnsi();
  return ExportCommand(
      file, storage::ResultsFileName,
      [&utf8](const std::string& results, const std::string& csv) { ExportResults(results, csv, utf8); },
      [&utf8](const std::string& results, const TExportPut& put) { WriteResultsCsv(results, utf8, put); });
}

int ExportCommand(const std::string& file, const char* storedName,
                  const std::function<void(const std::string& stored, const std::string& file)>& toFile,
                  const std::function<void(const std::string& stored, const TExportPut& put)>& toStream) {
  try {
    const std::string stored =
        QFile::encodeName(ProgramFolder(ExecutableFolder()) + QLatin1String(storedName)).toStdString();
    if (file != "-") {
      toFile(stored, file);
      return 0;
    }
    // A reader that went away is a failed write with its reason, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    // Each piece goes out as it is made, so that a stored file of any size takes the same memory.
    toStream(stored, [](const char* text, std::size_t size) {
      if (std::fwrite(text, 1, size, stdout) != size) {
        throw TOutputFailed{errno};
      }
    });
    if (std::fflush(stdout) != 0) {
      throw TOutputFailed{errno};
    }
    return 0;
  } catch (const TOutputFailed& failed) {
    Complain("standard output", ExportFailure(failed.Error, {}).c_str());
  } catch (const TExportError& error) {
    Complain(error.Path(), error.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "element-tarvin: %s\n", error.what());
  }
  return 1;
}

} // namespace app
