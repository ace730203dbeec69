#include "FormFrame.h"

#include <QWidget>

namespace platform {

bool HasFrame(const QWidget* form) { return !form->windowFlags().testFlag(Qt::FramelessWindowHint); }

void SetFrame(QWidget* form, bool framed) {
  if (HasFrame(form) == framed) {
    return;
  }
  const bool visible = form->isVisible();
  form->setWindowFlag(Qt::FramelessWindowHint, !framed);
  form->clearMask();
  if (visible) {
    form->show();
  }
}

} // namespace platform
