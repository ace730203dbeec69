#include "Application.h"

#include "Dialogs.h"

#include "platform/accessibility/Accessible.h"
#include "platform/windowing/WindowSystem.h"

#include <QCursor>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

QString& TitleStorage() {
  static QString title;
  return title;
}

// What Qt says while the application object opens its display.
struct THeldMessage {
  QtMsgType Type;
  QByteArray File;
  int Line;
  QByteArray Function;
  QByteArray Category;
  QString Message;
};
std::vector<THeldMessage> HeldMessages;
QtMessageHandler HandlerBefore = nullptr;
const char* ProgramName = "";

void HoldWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt's one fatal message on the way is its failure to open any display.
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s: no display could be opened: the drill needs a desktop (X11 or Wayland)\n", ProgramName);
    std::_Exit(1);
  }
  HeldMessages.push_back(
      {type, context.file, context.line, context.function, context.category ? context.category : "", message});
}

// Called as the application object's base is made, before it opens the display.
int& OpeningDisplay(int& argc, char** argv) {
  const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
  ProgramName = argc == 0 ? "element-tarvin" : slash ? slash + 1 : argv[0];
  HandlerBefore = qInstallMessageHandler(HoldWhileOpening);
  return argc;
}

void DisplayOpened() {
  qInstallMessageHandler(HandlerBefore);
  for (const THeldMessage& held : std::exchange(HeldMessages, {})) {
    const QMessageLogContext context(held.File.constData(), held.Line, held.Function.constData(),
                                     held.Category.constData());
    if (HandlerBefore) {
      HandlerBefore(held.Type, context, held.Message);
    } else {
      std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(held.Type, context, held.Message)));
    }
  }
}

} // namespace

// Before any window is built: Qt makes a widget's accessible interface at the first change it reports,
// and keeps it; and a window watched from its start.
Application::Application(int& argc, char** argv) : QApplication(OpeningDisplay(argc, argv), argv) {
  DisplayOpened();
  UseAccessibleInterfaces();
  FinishFramesBeforeWindowsGo(*this);
}

QString Application::Title() { return TitleStorage(); }

void Application::SetTitle(const QString& title) { TitleStorage() = title; }

QString Application::Hint() {
  auto* app = qobject_cast<Application*>(QCoreApplication::instance());
  return app ? app->CurrentHint : QString();
}

void Application::ShowException(const std::exception& error) {
  QString message = QString::fromLocal8Bit(error.what());
  if (!message.endsWith(QLatin1Char('.'))) {
    message += QLatin1Char('.');
  }
  QMessageBox box(QMessageBox::Critical, Title(), message, QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  WideEnoughForTitle(box);
  box.exec();
}

bool Application::notify(QObject* receiver, QEvent* event) {
  switch (event->type()) {
  case QEvent::Show:
  case QEvent::Hide:
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::ZOrderChange:
    if (!ReReadPending && receiver->isWidgetType()) {
      // Once, after the events in hand: a blink or a new question changes many controls at a time.
      ReReadPending = true;
      QMetaObject::invokeMethod(this, &Application::ReReadHint, Qt::QueuedConnection);
    }
    return QApplication::notify(receiver, event);
  case QEvent::MouseMove:
  case QEvent::Leave:
    break;
  default:
    return QApplication::notify(receiver, event);
  }
  const QEvent::Type type = event->type();
  // The receiver may go away while the event is handled.
  const QPointer<QWidget> widget = qobject_cast<QWidget*>(receiver);
  const bool handled = QApplication::notify(receiver, event);
  if (widget && type == QEvent::MouseMove) {
    QWidget* under = widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    SetHint(HintOf(under ? under : widget.data()));
  } else if (widget && type == QEvent::Leave && widget->isWindow()) {
    SetHint(QString());
  }
  return handled;
}

void Application::ReReadHint() {
  ReReadPending = false;
  // Asked of the window system each time: only it knows whether the pointer is still over us.
  SetHint(HintOf(QApplication::widgetAt(QCursor::pos())));
}

void Application::SetHint(const QString& hint) {
  if (hint != CurrentHint) {
    CurrentHint = hint;
    emit HintChanged();
  }
}

} // namespace platform
