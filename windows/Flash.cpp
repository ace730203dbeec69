/*
 * Blinks the remembered control and the answer label by flipping their hidden flags on each Tick.
 */
#include "Flash.h"

#include <QTimer>

void TFlash::SetEnabled(bool enabled) {
  if (!enabled) {
    Timer->stop();
  } else if (!Timer->isActive()) {
    Timer->start();
  }
}

bool TFlash::Running() const { return Timer->isActive(); }

void TFlash::Tick() {
  if (Target) {
    // isHidden reads the control's own flag; isVisible would stay false under a hidden parent.
    Target->setVisible(Target->isHidden());
  }
  Form.lblAnswer->setVisible(Form.lblAnswer->isHidden());
}

void TFlash::OptionChanged(bool checked) {
  SetEnabled(checked);
  if (Target && !Running()) {
    Target->show();
    Form.lblAnswer->show();
  }
}

void TFlash::ShowRemembered() {
  if (Target) {
    Target->show();
  }
}
