#pragma once
// A drop-down list without typing. With Sorted on, items are kept in alphabetical order (letter case
// ignored) whatever the order of adding. Click follows the learner's pick, by mouse or keyboard. The
// open list shows 12 lines and scrolls, whatever the style; the mouse wheel changes the pick only
// while the list has the focus, so a wheel turned over it on the way elsewhere answers nothing.
// A screen reader reads it by its accessible name, with the item shown as its value.

#include <QComboBox>

namespace platform {

class ComboBox final : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(bool sorted READ Sorted WRITE SetSorted)
public:
  static constexpr int DroppedLines = 12;

  explicit ComboBox(QWidget* parent = nullptr);

  bool Sorted() const { return IsSorted; }
  void SetSorted(bool sorted) { IsSorted = sorted; }
  void AddItem(const QString& text);
  // Removes the items and the shown text.
  void Clear();
  void showPopup() override;

signals:
  void Click();

protected:
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  bool IsSorted = false;
  bool ShownOnce = false;
};

} // namespace platform
