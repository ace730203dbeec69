// Program start: the application object and its title, the main window, and the message loop until
// that window has closed.

#include "platform/Application.h"
#include "resources/ProgramIcon.h"
#include "windows/QuizU.h"

#include <exception>

int main(int argc, char** argv) {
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
