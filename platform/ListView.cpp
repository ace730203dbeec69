/*
 * Sets a table view up as a read-only list of rows, passes header clicks on as ColumnClick, and
 * switches the pointer as the mouse moves over rows or leaves.
 */
#include "ListView.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace platform {

ListView::ListView(QWidget* parent) : QTableView(parent) {
  setShowGrid(false);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Taken from the font in use now: a 16-pixel font height gives 20-pixel rows, and a later font
  // change does not alter them.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setHighlightSections(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  // Without tracking, moves arrive only while a button is held, and the pointer would not change
  // on hovering.
  setMouseTracking(true);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setStretchLastSection(false);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListView::ColumnClick);
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  const bool overRow = indexAt(event->position().toPoint()).isValid();
  viewport()->setCursor(overRow ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ListView::leaveEvent(QEvent* event) {
  QTableView::leaveEvent(event);
  viewport()->unsetCursor();
}

} // namespace platform
