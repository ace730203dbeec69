/*
 * Tries the window system's own move first; failing that, it remembers the press and moves the
 * form along with the mouse.
 */
#include "WindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace platform {

void TWindowDrag::Start(QWidget* form, const QPoint& globalPress) {
  QWindow* window = form->windowHandle();
  if (window && window->startSystemMove()) {
    return;
  }
  Form = form;
  From = globalPress;
  FormFrom = form->pos();
}

void TWindowDrag::Follow(const QPoint& global) {
  if (From) {
    // Measured from the press, not from the previous move, so repeated steps add up no drift.
    Form->move(FormFrom + global - *From);
  }
}

} // namespace platform
