#pragma once
// A link: a label that shows an address and opens it when clicked. It takes the focus from the Tab key
// (not from the mouse, so a click leaves the focus where it was); Enter or Space then opens it as a
// click does. A screen reader reads it as a link named by its text. What opening does is the owner's.

#include <QLabel>

namespace platform {

class Link final : public QLabel {
  Q_OBJECT
public:
  // The text comes afterwards: one given while the label is still being built would reach a screen
  // reader as a plain label's.
  explicit Link(QWidget* parent = nullptr);

  // Opens the link as a click does.
  void Press() { emit Click(); }

signals:
  void Click();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
