#pragma once
// A status bar of two text panels, the first of its designed width or as wide as its text needs in
// the font in use, whichever is more, and the second taking the rest, with the size grip at the
// right end.

#include <QStatusBar>

class QLabel;

namespace platform {

class StatusBar final : public QStatusBar {
  Q_OBJECT
public:
  explicit StatusBar(QWidget* parent = nullptr);

  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const;
  const QLabel* Panel(int panel) const { return Panels[panel]; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void FitFirstPanel();

  QLabel* Panels[2];
};

} // namespace platform
