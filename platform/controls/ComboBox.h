#pragma once
// A drop-down list without typing. With Sorted on, items are kept in alphabetical order (letter case
// ignored) whatever the order of adding. Click follows the learner's pick, by mouse or keyboard. The
// open list shows 12 lines and scrolls, whatever the style; the mouse wheel changes the pick only
// while the list has the focus, so a wheel turned over it on the way elsewhere answers nothing.
// A screen reader reads it by its accessible name, with the item shown as its value, and each item by
// its spoken form (SetSpokenText) where it has one.
// Only the learner's own Enter picks from the open list: a key a screen reader takes for itself (Orca's
// "where am I" on the keypad's Enter) never reaches the list. While assistive technology is active,
// the keys that move on the closed list (arrows, Home, End, the page keys, a letter) move the item
// shown and have it said without picking it, and Enter picks it; without it, they pick at once, as
// they always have.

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
  // The text a reader says for item index in place of the text shown, "capital H, e" for He.
  void SetSpokenText(int index, const QString& spoken);
  QString SpokenText(int index) const;

signals:
  void Click();

protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // Shows item index and has a reader say it, picking nothing.
  void ShowItem(int index);
  // The item a letter moves to: the next one after the shown item that starts with it, from the top
  // again after the last; -1 when none does.
  int NextStartingWith(const QString& letter) const;

  bool IsSorted = false;
  bool WatchingList = false;
  bool ShownOnce = false;
};

} // namespace platform
