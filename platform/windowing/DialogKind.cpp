#include "DialogKind.h"

#include "OwnCaption.h"
#include "WindowSystem.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSize>
#include <QWidget>

namespace platform {

void MakeFixedSize(QWidget* dialog, const QSize& size) {
  dialog->setFixedSize(size);
  Qt::WindowFlags flags = dialog->windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint |
                                                    Qt::WindowFullscreenButtonHint);
  // Qt takes caption hints on a frameless window for a wish for a frame, and drops the frameless
  // hint; without them a dialog's frame, if it comes back, has Qt's own choice: the same buttons.
  const bool framed = !flags.testFlag(Qt::FramelessWindowHint);
  if (framed) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  dialog->setWindowFlags(flags);
  if (framed) {
    CaptionFixedDialog(dialog);
  }
}

void KeepUnattached(QWidget* dialog) { MarkNormalWindow(dialog); }

int TitleWidth(const QString& title) {
  // The window's icon, three caption buttons and the gaps between them, as the window managers
  // learners have draw them.
  constexpr int CaptionRoom = 110;
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + CaptionRoom;
}

} // namespace platform
