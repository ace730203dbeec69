#include "ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace platform {

namespace {
// Paints a light highlight under the row the mouse is over.
class THoverDelegate final : public QStyledItemDelegate {
public:
  explicit THoverDelegate(ListView* view) : QStyledItemDelegate(view), View(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.row() == View->HoverRow() && !(option.state & QStyle::State_Selected)) {
      QColor hover = option.palette.color(QPalette::Highlight);
      hover.setAlpha(48);
      painter->fillRect(option.rect, hover);
    }
    QStyledItemDelegate::paint(painter, option, index);
  }

private:
  const ListView* View;
};
} // namespace

ListView::ListView(QWidget* parent) : QTableView(parent) {
  setShowGrid(false);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setHighlightSections(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab go on to the window's other controls, as in a list: the arrows go through the
  // cells.
  setTabKeyNavigation(false);
  setSortingEnabled(false);
  setMouseTracking(true);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setStretchLastSection(false);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListView::ColumnClick);
  setItemDelegate(new THoverDelegate(this));
}

void ListView::setModel(QAbstractItemModel* model) {
  if (QAbstractItemModel* was = this->model()) {
    disconnect(was, &QAbstractItemModel::layoutChanged, this, &ListView::KeepSelectionInView);
    disconnect(was, &QAbstractItemModel::modelReset, this, &ListView::ClearSorted);
  }
  QTableView::setModel(model);
  // Connected after the view and its selection model, so the selection has been moved by then.
  if (model) {
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListView::KeepSelectionInView);
    connect(model, &QAbstractItemModel::modelReset, this, &ListView::ClearSorted);
  }
}

void ListView::ShowSorted(int column, bool ascending) {
  horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  horizontalHeader()->setSortIndicatorShown(true);
}

void ListView::ClearSorted() { horizontalHeader()->setSortIndicatorShown(false); }

void ListView::KeepSelectionInView() {
  const QModelIndexList selected = selectionModel()->selectedRows();
  if (!selected.isEmpty()) {
    scrollTo(selected.first());
  }
}

void ListView::SetHoverRow(int row) {
  if (row != Hovered) {
    Hovered = row;
    viewport()->update();
  }
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  const QModelIndex under = indexAt(event->position().toPoint());
  SetHoverRow(under.isValid() ? under.row() : -1);
  viewport()->setCursor(under.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ListView::leaveEvent(QEvent* event) {
  QTableView::leaveEvent(event);
  SetHoverRow(-1);
  viewport()->unsetCursor();
}

void ListView::focusInEvent(QFocusEvent* event) {
  // Orca reads a table that takes the focus by its selected row, and says only "table" without one.
  if (!currentIndex().isValid() && model() && model()->rowCount() > 0) {
    setCurrentIndex(model()->index(0, 0));
  }
  QTableView::focusInEvent(event);
}

void ListView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool clicks = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  const bool plain = (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
  if (!clicks || !plain || !currentIndex().isValid()) {
    QTableView::keyPressEvent(event);
    return;
  }
  event->accept();
  if (event->isAutoRepeat()) {
    return;
  }
  // The current cell moves with its row, so a reader says where the sort put it.
  emit ColumnClick(currentIndex().column());
}

QModelIndex ListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  // A table's Home and End go along the row; the rows of a list are what a learner goes through.
  if ((cursorAction == MoveHome || cursorAction == MoveEnd) && model() && model()->rowCount() > 0) {
    const int column = std::max(currentIndex().column(), 0);
    return model()->index(cursorAction == MoveHome ? 0 : model()->rowCount() - 1, column);
  }
  return QTableView::moveCursor(cursorAction, modifiers);
}

} // namespace platform
