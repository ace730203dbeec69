#include "Application.h"

#include "Accessible.h"
#include "WaylandFrames.h"

#include <QCursor>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {
const char* const HintProperty = "hint";

QString& TitleStorage() {
  static QString title;
  return title;
}
} // namespace

// Before any window is built: Qt makes a widget's accessible interface at the first change it reports,
// and keeps it; and a window watched from its start.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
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

void SetHint(QWidget* widget, const QString& hint) { widget->setProperty(HintProperty, hint); }

QString HintOf(const QWidget* widget) {
  for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    const QString hint = widget->property(HintProperty).toString();
    if (!hint.isEmpty()) {
      return hint;
    }
  }
  return {};
}

} // namespace platform
