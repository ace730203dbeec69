// Widget tests run the real windows on Qt's offscreen platform, inside the program's own application
// object, with the program's title.

#include "platform/Application.h"

#include <gtest/gtest.h>

namespace {
QtMessageHandler StandardHandler = nullptr;

// The offscreen platform says at every raise and grab that it cannot; that is expected here.
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!message.startsWith(QLatin1String("This plugin does not support")) && StandardHandler) {
    StandardHandler(type, context, message);
  }
}
} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  StandardHandler = qInstallMessageHandler(QuietOffscreenNotices);
  ::testing::InitGoogleTest(&argc, argv);
  platform::Application app(argc, argv);
  platform::Application::SetTitle(QStringLiteral("Element Tarvin"));
  // A window closed by one test must not end the event loops of the next.
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
