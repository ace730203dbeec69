#include "ExportCommand.h"

#include "Console.h"
#include "files/ProgramFiles.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string_view>

namespace app {

namespace {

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

int ExportResultsCommand(const files::TProgramFiles& stored, const std::string& file) {
  return ExportCommand(
      file, [&stored](const std::string& csv) { stored.ExportResults(csv); },
      [&stored](const TExportPut& put) { stored.WriteResultsCsv(put); });
}

int ExportAnswersCommand(const files::TProgramFiles& stored, const std::string& file) {
  return ExportCommand(
      file, [&stored](const std::string& csv) { stored.ExportAnswers(csv); },
      [&stored](const TExportPut& put) { stored.WriteAnswersCsv(put); });
}

int ExportClassCommand(const files::TProgramFiles& stored, const std::string& file) {
  return ExportCommand(
      file, [&stored](const std::string& csv) { stored.ExportClass(csv); },
      [&stored](const TExportPut& put) { stored.WriteClassCsv(put); });
}

int ExportCommand(const std::string& file, const std::function<void(const std::string& file)>& toFile,
                  const std::function<void(const TExportPut& put)>& toStream) {
  try {
    if (file != "-") {
      toFile(file);
      return 0;
    }
    // A reader that went away is a failed write with its reason, not the end of the program.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // The CSV's own line ends are CRLF already.
    StandardOutputAsBytes();
    // Each piece goes out as it is made, so that a stored file of any size takes the same memory.
    toStream([](const char* text, std::size_t size) {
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
  } catch (const TExportOfDamagedFile& error) {
    // Every whole record went out: what came of it is the export, all but the damaged end.
    if (std::fflush(stdout) != 0) {
      Complain("standard output", ExportFailure(errno, {}).c_str());
      return 1;
    }
    Complain(error.Path(), error.what());
    return DamagedStatus;
  } catch (const TExportError& error) {
    Complain(error.Path(), error.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "element-tarvin: %s\n", error.what());
  }
  return 1;
}

} // namespace app
