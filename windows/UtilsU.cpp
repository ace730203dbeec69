#include "UtilsU.h"

#include "platform/accessibility/Accessible.h"
#include "platform/application/Application.h"
#include "platform/controls/Keys.h"
#include "platform/controls/Looks.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

#include <algorithm>
#include <cmath>

void ShellLaunch(const QString& target) { QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode)); }

void SetUpLearnerWindow(QWidget* window, QPushButton* btnClose, const std::function<void(QObject* sender)>& close) {
  // Qt deletes the window once it accepts a close, so it must be created with new, and pointers to
  // it dangle afterwards.
  window->setAttribute(Qt::WA_DeleteOnClose);
  platform::SetLook(window, "Verdana", 11);
  platform::SetRole(window, QAccessible::Window);
  platform::SetAccessible(btnClose, QStringLiteral("Close"));
  platform::PressOnEnter(btnClose);
  QObject::connect(btnClose, &QPushButton::clicked, window, platform::Guarded([close, btnClose] { close(btnClose); }));
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(escape, &QShortcut::activated, window, platform::Guarded([close, window] { close(window); }));
}

QRect PlacedOver(QSize size, QSize least, const QMargins& frame, const QRect& owner, const QRect& area) {
  const QSize room = area.size().shrunkBy(frame);
  size = size.boundedTo(room).expandedTo(least);
  QRect outer(QPoint(), size.grownBy(frame));
  outer.moveCenter(owner.center());
  outer.moveRight(std::min(outer.right(), area.right()));
  outer.moveBottom(std::min(outer.bottom(), area.bottom()));
  outer.moveLeft(std::max(outer.left(), area.left()));
  outer.moveTop(std::max(outer.top(), area.top()));
  return outer.marginsRemoved(frame);
}

void PlaceOverOwner(QWidget* window, QWidget* owner) {
  if (!owner) {
    return;
  }
  // The window manager frames the window as it framed its owner.
  const QRect outer = owner->frameGeometry();
  const QRect inner = owner->geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  const QScreen* screen = owner->screen();
  QRect area = screen ? screen->availableGeometry() : QRect(outer.topLeft(), QSize(1 << 15, 1 << 15));
  // At a scale of a fraction (1.5) the screen's pixels and the frame's each round to the window's own:
  // a pixel kept free at the right and the bottom keeps the rounding on the screen.
  if (screen && screen->devicePixelRatio() != std::floor(screen->devicePixelRatio())) {
    area.adjust(0, 0, -1, -1);
  }
  const QRect placed =
      PlacedOver(window->size(), window->minimumSizeHint().expandedTo(window->minimumSize()), frame, outer, area);
  window->resize(placed.size());
  // A window's place is that of its frame.
  window->move(placed.topLeft() - QPoint(frame.left(), frame.top()));
}

QString LearnerTitle(const QString& format, const QString& name) {
  // Doubles the marker in a copy of the name only, leaving any in format working.
  return format.arg(QString(name).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}
