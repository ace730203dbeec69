// Program start: the application object and its title, the main window, and the message loop until
// that window has closed.

#include "platform/Application.h"
#include "resources/ProgramIcon.h"
#include "windows/QuizU.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
  platform::Application app(argc, argv);
  platform::Application::SetTitle(QStringLiteral("Element Tarvin"));
  QApplication::setWindowIcon(resources::ProgramIcon());
  int code = 0;
  try {
    TfrmMain frmMain;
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
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}
