#include "StatusBar.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace platform {

namespace {
constexpr int FirstPanelWidth = 100;
// Room between the text and the panel's sunken edge on either side.
constexpr int TextMargin = 4;
} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  for (QLabel*& panel : Panels) {
    panel = new QLabel(this);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
  }
  FitFirstPanel();
  addWidget(Panels[0]);
  addWidget(Panels[1], 1);
  setSizeGripEnabled(true);
}

void StatusBar::SetPanelText(int panel, const QString& text) {
  Panels[panel]->setText(text);
  if (panel == 0) {
    FitFirstPanel();
  }
}

QString StatusBar::PanelText(int panel) const { return Panels[panel]->text(); }

void StatusBar::changeEvent(QEvent* event) {
  QStatusBar::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    FitFirstPanel();
  }
}

void StatusBar::FitFirstPanel() {
  QLabel* panel = Panels[0];
  const int needed = panel->fontMetrics().horizontalAdvance(panel->text()) + 2 * (panel->frameWidth() + TextMargin);
  panel->setFixedWidth(std::max(FirstPanelWidth, needed));
}

} // namespace platform
