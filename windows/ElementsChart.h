#pragma once
// The periodic table of a learner's elements, drawn with QPainter: 18 groups and 7 periods with the
// f-block in two rows below, the drill's 33 elements in their places, each coloured by the learner's
// share of right answers with the share written in the cell, the other elements plain, and a legend.
// Cells are laid on whole device pixels, so their edges stay sharp at every scale. The drilled
// elements take the focus one at a time, moved by the arrow keys (and Home, End) or the mouse; a
// screen reader reads each as an item of its own (ElementsAccessible.h). The figures are the
// caller's (ElementFigures.h).

#include "results/ElementFigures.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>

class TElementsChart final : public QWidget {
  Q_OBJECT
public:
  // What a cell of a drilled element shows besides the share.
  enum class TShown { Names, Symbols, Both };

  explicit TElementsChart(QWidget* parent = nullptr);

  void SetFigures(const std::array<TElementFigure, quiz::ElementCount>& figures);
  const std::array<TElementFigure, quiz::ElementCount>& Figures() const { return Shares; }
  void SetShown(TShown shown);
  TShown Shown() const { return Showing; }

  // The drilled element that has the focus, by the drill table's index.
  int Current() const { return CurrentIndex; }
  void SetCurrent(int index);
  // What a reader hears of a drilled element: "Sodium, capital N, a: 7 of 9 right".
  QString ItemName(int index) const;

  // Where an element's cell stands, by atomic number, in the widget's coordinates.
  QRectF CellRect(int atomicNumber) const;
  // The colour of a drilled element's cell by its share; plain cells and those never asked have
  // their own.
  static QColor ShareColour(int percent);
  static const QColor NotAskedColour;
  static const QColor PlainColour;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // The focus moved to another drilled element.
  void CurrentChanged(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  // The grid in device pixels: the left and top of the first cell, the step from one cell to the
  // next and a cell's size.
  struct TGrid {
    int Left = 0;
    int Top = 0;
    int Pitch = 0;
    int Cell = 0;
    qreal Ratio = 1;
  };
  TGrid Grid() const;
  QRectF DeviceRect(const TGrid& grid, int x, int y, int width, int height) const;
  // The plain cells and the legend, which every learner's table of the same size shares.
  QPixmap Backdrop(const TGrid& grid) const;
  // The cell's frame and fill; index is the drilled element's, or 0 for a plain cell.
  void DrawGround(QPainter& painter, const TGrid& grid, int atomicNumber, int index) const;
  void DrawLegend(QPainter& painter, const TGrid& grid) const;
  // The drilled element whose cell holds the point, or 0.
  int IndexAt(const QPointF& point) const;
  // Tells a reader which item has the focus, while the table has it.
  void TellReader();

  std::array<TElementFigure, quiz::ElementCount> Shares{};
  TShown Showing = TShown::Both;
  int CurrentIndex = 1;
};
