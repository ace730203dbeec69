// Widget tests run the real windows on Qt's offscreen platform, inside the program's own application
// object, with the program's title.

#include "platform/application/Application.h"

#include <QLocale>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
QtMessageHandler StandardHandler = nullptr;

// The offscreen platform says at every raise and grab that it cannot; that is expected here.
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!message.startsWith(QLatin1String("This plugin does not support")) && StandardHandler) {
    StandardHandler(type, context, message);
  }
}
// A dialog that no test answers would wait for ever: after a while it is reported and closed.
void WatchForUnansweredDialogs(QTimer& watch) {
  QObject::connect(&watch, &QTimer::timeout, [] {
    static QWidget* waiting = nullptr;
    static int ticks = 0;
    QWidget* dialog = QApplication::activeModalWidget();
    ticks = dialog && dialog == waiting ? ticks + 1 : 0;
    waiting = dialog;
    if (dialog && ticks >= 20) {
      ADD_FAILURE() << "a dialog nobody answered: " << dialog->windowTitle().toStdString();
      dialog->close();
      ticks = 0;
    }
  });
  watch.start(500);
}

// "--env=NAME=VALUE" arguments set NAME before anything reads it, and are taken out of argv. CTest's
// test discovery passes a test's arguments through whole but cuts a list of environment variables
// down to its first, so a run in another locale or at another scale names its settings here.
void TakeEnvironment(int& argc, char** argv) {
  const QByteArray prefix("--env=");
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    const qsizetype equals = argument.indexOf('=', prefix.size());
    if (argument.startsWith(prefix) && equals > prefix.size()) {
      qputenv(argument.mid(prefix.size(), equals - prefix.size()).constData(), argument.mid(equals + 1));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
}
} // namespace

int main(int argc, char** argv) {
  TakeEnvironment(argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  StandardHandler = qInstallMessageHandler(QuietOffscreenNotices);
  ::testing::InitGoogleTest(&argc, argv);
  platform::Application app(argc, argv);
  platform::Application::SetTitle(QStringLiteral("Element Tarvin"));
  // Texts are checked in the C locale, whatever the developer's; tests of other locales set their own.
  QLocale::setDefault(QLocale::c());
  // A window closed by one test must not end the event loops of the next.
  QApplication::setQuitOnLastWindowClosed(false);
  QTimer watch;
  WatchForUnansweredDialogs(watch);
  return RUN_ALL_TESTS();
}
