/*
 * Swaps a dialog's window-system frame for a caption bar drawn as a child widget, but only where
 * Qt is found to be drawing captions itself. CaptionFixedDialog makes that check, and
 * GiveOwnCaption then drops the frame, moves the contents down and adds the bar. From there the
 * bar works alone: as an event filter on the dialog it follows its width, title and activation,
 * and it passes left-button presses to its TWindowDrag.
 */
#include "OwnCaption.h"

#include "WindowDrag.h"
#include "WindowSystem.h"
#include "platform/accessibility/Accessible.h"
#include "platform/application/Application.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace platform {

namespace {

// The bar's height, Qt's own caption bar's.
constexpr int BarHeight = 30;

// The bar along the top of its dialog: the title, a close button at the right, and the move on a press.
class TCaptionBar final : public QWidget {
public:
  explicit TCaptionBar(QWidget* dialog) : QWidget(dialog), Dialog(dialog), Close(new QToolButton(this)) {
    setObjectName(QStringLiteral("OwnCaption"));
    Close->setObjectName(QStringLiteral("OwnCaptionClose"));
    Close->setAutoRaise(true);
    // Without focus the button stays out of the Tab order, and clicking it takes no focus from the
    // dialog's controls.
    Close->setFocusPolicy(Qt::NoFocus);
    Close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    SetAccessible(Close, QStringLiteral("Close"));
    connect(Close, &QToolButton::clicked, dialog, Guarded([dialog] { dialog->close(); }));
    dialog->installEventFilter(this);
    Fit();
  }

  // Returns false throughout, so the dialog still handles every event itself. The bar is in no
  // layout, hence the refit on each resize.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      Fit();
    } else if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::WindowActivate ||
               event->type() == QEvent::WindowDeactivate) {
      update();
    }
    return false;
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Window));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    const bool active = Dialog->isActiveWindow();
    painter.setPen(colours.color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    QFont font = QApplication::font();
    font.setBold(true);
    painter.setFont(font);
    // Leaves a margin on both sides of the title and one after the button: in a bar 300 wide with
    // a button of 22, the text runs 260 pixels from x = 6 and ends 6 short of the button at 272.
    const QRect text = rect().adjusted(Margin, 0, -(Close->width() + 2 * Margin), 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(Dialog->windowTitle(), Qt::ElideRight, text.width()));
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      Drag.Start(Dialog, event->globalPosition().toPoint());
    }
  }

  // Follow does nothing unless a left press began a drag that the window system declined.
  void mouseMoveEvent(QMouseEvent* event) override { Drag.Follow(event->globalPosition().toPoint()); }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      Drag.End();
    }
  }

private:
  static constexpr int Margin = 6;

  // The button is a square of 30 - 2 * 4 = 22 pixels, 4 from the top and bottom of the bar.
  void Fit() {
    setGeometry(0, 0, Dialog->width(), BarHeight);
    const int side = BarHeight - 2 * 4;
    Close->setGeometry(width() - Margin - side, 4, side, side);
  }

  QWidget* Dialog;
  QToolButton* Close;
  TWindowDrag Drag;
};

} // namespace

// The answer rests on windows already visible: until one with a top frame margin is up, it is
// false, even on Wayland.
bool QtDrawsCaptions() {
  if (!OnWayland()) {
    return false;
  }
  for (const QWindow* window : QGuiApplication::topLevelWindows()) {
    if (window->isVisible() && window->frameMargins().top() > 0) {
      return true;
    }
  }
  return false;
}

// Call it once for a dialog, before showing it: each call adds another bar and another 30 pixels,
// and Qt hides a visible widget whose window flags change.
void GiveOwnCaption(QWidget* dialog) {
  // Qt takes caption hints on a frameless window for a wish for a frame.
  const Qt::WindowFlags caption = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                  Qt::WindowContextHelpButtonHint;
  dialog->setWindowFlags((dialog->windowFlags() & ~caption) | Qt::FramelessWindowHint);
  if (dialog->layout()) {
    // The layout places the contents below the bar, and sizes the dialog with it.
    QMargins margins = dialog->contentsMargins();
    margins.setTop(margins.top() + BarHeight);
    dialog->setContentsMargins(margins);
  } else {
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      child->move(child->pos() + QPoint(0, BarHeight));
    }
    const QSize grown = dialog->size() + QSize(0, BarHeight);
    // Equal minimum and maximum mean a fixed size, which would hold a plain resize to the old
    // height, so both limits have to grow too.
    if (dialog->minimumSize() == dialog->maximumSize()) {
      dialog->setFixedSize(grown);
    } else {
      dialog->resize(grown);
    }
  }
  // Made last, so that the loop above does not push the bar down with the other children. The
  // dialog owns it as its parent.
  new TCaptionBar(dialog);
}

void CaptionFixedDialog(QWidget* dialog) {
  if (QtDrawsCaptions()) {
    GiveOwnCaption(dialog);
  }
}

} // namespace platform
