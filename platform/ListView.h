#pragma once
// A report list view: rows under a header of columns, read-only, whole rows selected, over a compact
// model (no widget or item per row). It never sorts by itself: a header click is reported, and the
// owner sorts its model. Tag is an integer the owner keeps with the view. The row under the mouse is
// highlighted and the pointer becomes a hand, as for one-click activation; activating does nothing.

#include <QTableView>

namespace platform {

class ListView final : public QTableView {
  Q_OBJECT
public:
  explicit ListView(QWidget* parent = nullptr);

  int Tag() const { return TagValue; }
  void SetTag(int tag) { TagValue = tag; }

signals:
  void ColumnClick(int column);

protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  int TagValue = 0;
};

} // namespace platform
