/*
 * Creates two sunken, centred labels as panels and reads or writes their text by index, 0 or 1.
 */
#include "StatusBar.h"

#include <QLabel>

namespace platform {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  // Taken by reference, so that each new label is stored in Panels itself.
  for (QLabel*& panel : Panels) {
    panel = new QLabel(this);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
  }
  Panels[0]->setFixedWidth(100);
  addWidget(Panels[0]);
  // The stretch of 1 lets this panel grow with the bar.
  addWidget(Panels[1], 1);
  setSizeGripEnabled(true);
}

void StatusBar::SetPanelText(int panel, const QString& text) { Panels[panel]->setText(text); }

QString StatusBar::PanelText(int panel) const { return Panels[panel]->text(); }

} // namespace platform
