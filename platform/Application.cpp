#include "Application.h"

#include "Accessible.h"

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
// and keeps it.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) { UseAccessibleInterfaces(); }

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
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseMove && type != QEvent::Leave) {
    return QApplication::notify(receiver, event);
  }
  // The receiver may go away while the event is handled.
  const QPointer<QWidget> widget = qobject_cast<QWidget*>(receiver);
  const bool handled = QApplication::notify(receiver, event);
  if (widget && type == QEvent::MouseMove) {
    QWidget* under = widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    SetHint(HintOf(under ? under : widget.data()));
  } else if (widget && widget->isWindow()) {
    SetHint(QString());
  }
  return handled;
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
