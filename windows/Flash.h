#pragma once
// The flash of a right answer: the control that gave it and the answer label blink together, in
// step, at the timer's period. The control of the latest right answer is remembered from one
// question to the next, so the option box can start the flash again for it; only an accepted close
// forgets it. Visibility is each control's own flag: a flash inside the hidden question panel goes on
// toggling it.

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

class TFlash final {
public:
  // timer sets the period; answer is the label of the revealed answer.
  TFlash(QTimer* timer, QLabel* answer) : Timer(timer), Answer(answer) {}

  // Enabling a running flash leaves its phase alone.
  void SetEnabled(bool enabled);
  bool Running() const;
  // One period: the remembered control and the answer label each shown if hidden, hidden if shown.
  void Tick();
  // The option box changed: the flash runs while it is checked, and when it stops, the remembered
  // control and the answer label are both left shown.
  void OptionChanged(bool checked);
  // Shows the remembered control, which the flash may have left hidden.
  void ShowRemembered();

  void Remember(QWidget* target) { Target = target; }
  void Forget() { Target = nullptr; }
  const QWidget* Remembered() const { return Target; }

private:
  QTimer* Timer;
  QLabel* Answer;
  QPointer<QWidget> Target;
};
