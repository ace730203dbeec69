#pragma once
// A drop-down list without typing. With Sorted on, items are kept in alphabetical order (letter case
// ignored) whatever the order of adding. Click follows the learner's pick, by mouse or keyboard.

#include <QComboBox>

namespace platform {

class ComboBox final : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(bool sorted READ Sorted WRITE SetSorted)
public:
  explicit ComboBox(QWidget* parent = nullptr);

  bool Sorted() const { return IsSorted; }
  void SetSorted(bool sorted) { IsSorted = sorted; }
  void AddItem(const QString& text);
  // Removes the items and the shown text.
  void Clear();

signals:
  void Click();

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  bool IsSorted = false;
  bool ShownOnce = false;
};

} // namespace platform
