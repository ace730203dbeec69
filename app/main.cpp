// Program start: the command line, then the application object and its title, the main window, and
// the message loop until that window has closed.

#include "app/CommandLine.h"

#include "platform/Application.h"
#include "resources/ProgramIcon.h"
#include "windows/QuizU.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// Prints text to stdout; a failed write (a full disk, a closed pipe) is a failure too.
int Print(const std::string& text) {
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  // Read before the application object is made, which needs a display: --help and --version must
  // answer without one.
  const app::TCommandLine command = app::ParseCommandLine(argc, argv);
  switch (command.Action) {
  case app::TCommandLine::TAction::Help:
    return Print(app::UsageText());
  case app::TCommandLine::TAction::Version:
    return Print(app::VersionText());
  case app::TCommandLine::TAction::Refuse:
    std::fprintf(stderr, "element-tarvin: %s\n", command.Error.c_str());
    return 2;
  case app::TCommandLine::TAction::Run:
    break;
  }

  platform::Application app(argc, argv);
  platform::Application::SetTitle(QStringLiteral("Element Tarvin"));
  QApplication::setWindowIcon(resources::ProgramIcon());
  try {
    TfrmMain frmMain;
    frmMain.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    // The window could not even be made: say why, and end.
    platform::Application::ShowException(error);
    return 1;
  }
}
