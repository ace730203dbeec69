/*
 * Blinks two controls by toggling their visibility, with the timer's active state as the only
 * record of whether the flash runs.
 */
#include "Flash.h"

#include <QLabel>
#include <QTimer>

void TFlash::SetEnabled(bool enabled) {
  if (!enabled) {
    Timer->stop();
  } else if (!Timer->isActive()) {
    // Starting an active timer again would begin its period anew.
    Timer->start();
  }
}

bool TFlash::Running() const { return Timer->isActive(); }

void TFlash::Tick() {
  if (Target) {
    Target->setVisible(Target->isHidden());
  }
  Answer->setVisible(Answer->isHidden());
}

void TFlash::OptionChanged(bool checked) {
  SetEnabled(checked);
  if (Target && !Running()) {
    Target->show();
    Answer->show();
  }
}

void TFlash::ShowRemembered() {
  if (Target) {
    Target->show();
  }
}
