// Program start: the command line, then the application object and its title, the main window, and
// the message loop until that window has closed.

#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/ExportCommand.h"

#include "files/ProgramFiles.h"
#include "files/ProgramFolder.h"
#include "platform/application/Application.h"
#include "platform/windowing/WindowSystem.h"
#include "resources/ProgramIcon.h"
#include "windows/QuizU.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Prints text to stdout; a failed write (a full disk, a closed pipe) is a failure too.
int Print(const std::string& text) {
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  return written ? 0 : 1;
}

// The program's files, where the folder rule puts them for the program that runs here: made once,
// and handed to the window or to an export.
files::TProgramFiles ProgramFiles() { return files::TProgramFiles::OfProgram(ExecutableFolder()); }

// An export of the stored files: its exit status.
int Export(const app::TCommandLine& command) {
  try {
    const files::TProgramFiles stored = ProgramFiles();
    switch (command.Action) {
    case app::TCommandLine::TAction::ExportResults:
      return app::ExportResultsCommand(stored, command.ExportFile);
    case app::TCommandLine::TAction::ExportAnswers:
      return app::ExportAnswersCommand(stored, command.ExportFile);
    default:
      return app::ExportClassCommand(stored, command.ExportFile);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "element-tarvin: %s\n", error.what());
    return 1;
  }
}

} // namespace

int main(int argc, char** argv) {
  // Read before the application object is made, which needs a display: --help, --version and the
  // exports must do their work without one.
  const app::TCommandLine command = app::ParseCommandLine(app::Utf8Arguments(argc, argv));
  if (command.Action != app::TCommandLine::TAction::Run) {
    app::UseCallersConsole();
  }
  switch (command.Action) {
  case app::TCommandLine::TAction::Help:
    return Print(app::UsageText());
  case app::TCommandLine::TAction::Version:
    return Print(app::VersionText());
  case app::TCommandLine::TAction::ExportResults:
  case app::TCommandLine::TAction::ExportAnswers:
  case app::TCommandLine::TAction::ExportClass:
    return Export(command);
  case app::TCommandLine::TAction::Refuse:
    std::fprintf(stderr, "element-tarvin: %s\n", command.Error.c_str());
    return 2;
  case app::TCommandLine::TAction::Run:
    break;
  }

  platform::Application app(argc, argv);
  platform::Application::SetTitle(QStringLiteral("Element Tarvin"));
  QApplication::setWindowIcon(resources::ProgramIcon());
  int code = 0;
  try {
    const files::TProgramFiles stored = ProgramFiles();
    TfrmMain frmMain(stored);
    frmMain.show();
    code = QApplication::exec();
  } catch (const std::exception& error) {
    // The window could not even be made: say why, and end.
    platform::Application::ShowException(error);
    return 1;
  }
  // Qt's Wayland client (6.4) can deadlock while it takes its connection down: its event thread waits
  // in the library for a read that the main thread, waiting for that thread, never makes. Every file
  // the program keeps is written and closed by now, so on Wayland it ends here and leaves the
  // connection to the system.
  if (platform::OnWayland()) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}
