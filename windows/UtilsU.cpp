#include "UtilsU.h"

#include "platform/accessibility/Accessible.h"
#include "platform/application/Application.h"
#include "platform/controls/Keys.h"
#include "platform/controls/Looks.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

void ShellLaunch(const QString& target) { QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode)); }

void SetUpLearnerWindow(QWidget* window, QPushButton* btnClose, const std::function<void(QObject* sender)>& close) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  platform::SetLook(window, "Verdana", 11);
  platform::SetRole(window, QAccessible::Window);
  platform::SetAccessible(btnClose, QStringLiteral("Close"));
  platform::PressOnEnter(btnClose);
  QObject::connect(btnClose, &QPushButton::clicked, window, platform::Guarded([close, btnClose] { close(btnClose); }));
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(escape, &QShortcut::activated, window, platform::Guarded([close, window] { close(window); }));
}

void PlaceOverOwner(QWidget* window, QWidget* owner) {
  if (owner) {
    window->move(owner->frameGeometry().center() - QPoint(window->width() / 2, window->height() / 2));
  }
}

QString LearnerTitle(const QString& format, const QString& name) {
  return format.arg(QString(name).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}
