#pragma once
// A status bar of two text panels, the first of a fixed width and the second taking the rest, with
// the size grip at the right end.

#include <QStatusBar>

class QLabel;

namespace platform {

class StatusBar final : public QStatusBar {
  Q_OBJECT
public:
  explicit StatusBar(QWidget* parent = nullptr);

  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const;

private:
  QLabel* Panels[2];
};

} // namespace platform
