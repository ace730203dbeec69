#include "StatusBar.h"

#include "platform/accessibility/Accessible.h"
#include "platform/accessibility/AccessibleContainer.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace platform {

namespace {
constexpr int FirstPanelWidth = 100;
// Room between the text and the panel's sunken edge on either side.
constexpr int TextMargin = 4;

// A status bar as a reader reads it: once the window names it by its first panel, the score, that
// panel is not read a second time as a child of its own.
class TStatusBarReading final : public TAccessibleContainer {
public:
  explicit TStatusBarReading(StatusBar* bar) : TAccessibleContainer(bar, QAccessible::StatusBar) {}

protected:
  QList<QWidget*> Children() const override {
    QList<QWidget*> children = TAccessibleContainer::Children();
    if (!widget()->accessibleName().isEmpty()) {
      children.removeOne(const_cast<QLabel*>(static_cast<const StatusBar*>(widget())->Panel(0)));
    }
    return children;
  }
};

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  AddAccessibleInterface(staticMetaObject.className(), [](QWidget* widget) -> QAccessibleInterface* {
    return new TStatusBarReading(static_cast<StatusBar*>(widget));
  });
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
