#pragma once
// A report list view: rows under a header of columns, read-only, whole rows selected, over a compact
// model. It is a table view, which keeps nothing per row (a tree view keeps an item for each, tens of
// megabytes for a million rows). It never sorts by itself: a header click is reported, and the owner
// sorts its model; the selected row stays in view when the model's rows are reordered. Tag is an
// integer the owner keeps with the view. The row under the mouse is highlighted and the pointer
// becomes a hand, as for one-click activation; activating does nothing.
// From the keyboard, Left and Right choose a column and Space or Enter clicks its header; Home and End
// go to the first and the last row, as in a list; the current cell and the selection move with their
// row. A view that takes the focus without a current row makes its first row current and selected,
// which a screen reader then reads. The header marks the column its owner last sorted by, whether a
// click or a key chose it, until the rows are filled again in their own order.

#include <QTableView>

namespace platform {

class ListView final : public QTableView {
  Q_OBJECT
public:
  explicit ListView(QWidget* parent = nullptr);

  int Tag() const { return TagValue; }
  // The row under the mouse, or -1.
  int HoverRow() const { return Hovered; }
  void SetTag(int tag) { TagValue = tag; }
  void setModel(QAbstractItemModel* model) override;
  // Marks the column the rows are sorted by in the header, and which way.
  void ShowSorted(int column, bool ascending);

signals:
  void ColumnClick(int column);

protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  void SetHoverRow(int row);
  void KeepSelectionInView();
  void ClearSorted();

  int TagValue = 0;
  int Hovered = -1;
};

} // namespace platform
