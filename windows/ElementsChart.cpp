#include "ElementsChart.h"

#include "ElementsAccessible.h"

#include "platform/AnsiText.h"
#include "quiz/Spoken.h"
#include "results/PeriodicTable.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <cmath>

namespace {

// Five bands of the share of right answers, from the fewest to the most: a scale whose lightness
// rises band by band, so that it reads in greyscale and to colour-blind eyes alike.
const QColor BandColours[] = {QColor(0x44, 0x01, 0x54), QColor(0x3B, 0x52, 0x8B), QColor(0x21, 0x91, 0x8C),
                              QColor(0x5E, 0xC9, 0x62), QColor(0xFD, 0xE7, 0x25)};
constexpr int Bands = static_cast<int>(std::size(BandColours));
const QColor BorderColour(64, 64, 64);
const QColor PlainBorderColour(200, 200, 200);
const QColor PlainTextColour(140, 140, 140);

// Cells of the design at scale 1, and the gap between them; the f-block's rows stand half a cell
// below the seventh period.
constexpr int DesignCell = 50;
constexpr int DesignGap = 2;
constexpr int Margin = 8;

int BandOf(int percent) { return std::clamp(percent * Bands / 100, 0, Bands - 1); }

QString PercentText(int percent) { return QLocale().toString(percent) + QLatin1Char('%'); }

bool Dark(const QColor& colour) { return colour.lightnessF() < 0.5; }

// Where a cell's texts go: inside the widest frame.
QRectF Inside(const QRectF& cell, qreal pixel) { return cell.adjusted(4 * pixel, 4 * pixel, -4 * pixel, -4 * pixel); }

// The size of the names' font: as large as most, but small enough that the widest name fits the
// width, all names alike.
int NamePixels(QFont font, qreal width, qreal most) {
  int pixels = std::max(6, static_cast<int>(most));
  for (; pixels > 6; --pixels) {
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    bool fits = true;
    for (int index = 1; index <= quiz::ElementCount && fits; ++index) {
      fits = metrics.horizontalAdvance(platform::FromAnsi(quiz::ElementTable()[index].Name)) <= width;
    }
    if (fits) {
      break;
    }
  }
  return pixels;
}

} // namespace

const QColor TElementsChart::NotAskedColour(255, 255, 255);
const QColor TElementsChart::PlainColour(236, 236, 236);

TElementsChart::TElementsChart(QWidget* parent) : QWidget(parent) {
  UseElementsAccessible();
  setFocusPolicy(Qt::StrongFocus);
  for (int index = 1; index <= quiz::ElementCount; ++index) {
    Shares[static_cast<std::size_t>(index - 1)].Index = index;
  }
}

void TElementsChart::SetFigures(const std::array<TElementFigure, quiz::ElementCount>& figures) {
  Shares = figures;
  update();
}

void TElementsChart::SetShown(TShown shown) {
  Showing = shown;
  update();
}

void TElementsChart::SetCurrent(int index) {
  if (index < 1 || index > quiz::ElementCount || index == CurrentIndex) {
    return;
  }
  CurrentIndex = index;
  update();
  TellReader();
  emit CurrentChanged(index);
}

QString TElementsChart::ItemName(int index) const {
  const TElementFigure& figure = Shares.at(static_cast<std::size_t>(index - 1));
  const quiz::TElementRec& element = quiz::ElementTable()[index];
  const QString said = platform::FromAnsi(element.Name) + QStringLiteral(", ") +
                       QString::fromStdString(quiz::SpokenSymbol(element.Symbol));
  if (figure.Asked == 0) {
    return said + QStringLiteral(": not asked yet");
  }
  const QLocale locale;
  return said + QStringLiteral(": %1 of %2 right")
                    .arg(locale.toString(static_cast<qlonglong>(figure.Right)),
                         locale.toString(static_cast<qlonglong>(figure.Asked)));
}

QColor TElementsChart::ShareColour(int percent) { return BandColours[BandOf(percent)]; }

QSize TElementsChart::sizeHint() const {
  return {2 * Margin + TableColumns * (DesignCell + DesignGap), 2 * Margin + TableRows * (DesignCell + DesignGap)};
}

QSize TElementsChart::minimumSizeHint() const { return sizeHint() / 2; }

TElementsChart::TGrid TElementsChart::Grid() const {
  TGrid grid;
  grid.Ratio = devicePixelRatioF();
  // Whole device pixels for every cell: the table scales with the widget, its edges never fall
  // between pixels.
  const int width = static_cast<int>(std::floor((this->width() - 2 * Margin) * grid.Ratio));
  const int height = static_cast<int>(std::floor((this->height() - 2 * Margin) * grid.Ratio));
  // The seven periods, half a row of gap and the f-block's two rows.
  const double rows = TableRows - 0.5;
  grid.Pitch = std::max(4, std::min(width / TableColumns, static_cast<int>(height / rows)));
  const int gap = std::max(1, static_cast<int>(std::lround(DesignGap * grid.Ratio)));
  grid.Cell = grid.Pitch - gap;
  grid.Left = static_cast<int>(std::lround(Margin * grid.Ratio)) + (width - grid.Pitch * TableColumns) / 2;
  grid.Top = static_cast<int>(std::lround(Margin * grid.Ratio));
  return grid;
}

QRectF TElementsChart::DeviceRect(const TGrid& grid, int x, int y, int width, int height) const {
  return {x / grid.Ratio, y / grid.Ratio, width / grid.Ratio, height / grid.Ratio};
}

QRectF TElementsChart::CellRect(int atomicNumber) const {
  const TGrid grid = Grid();
  const TTablePlace place = PlaceOf(atomicNumber);
  // Row 8 is the half row of gap above the f-block.
  const int y = grid.Top + (place.Row - 1) * grid.Pitch - (place.Row > 8 ? grid.Pitch / 2 : 0);
  return DeviceRect(grid, grid.Left + (place.Column - 1) * grid.Pitch, y, grid.Cell, grid.Cell);
}

void TElementsChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TGrid grid = Grid();
  const QRectF inside = Inside(CellRect(1), 1 / grid.Ratio);
  const int namePixels =
      NamePixels(painter.font(), inside.width(), inside.height() * (Showing == TShown::Both ? 0.2 : 0.26));
  for (int number = 1; number <= KnownElements; ++number) {
    DrawCell(painter, grid, number, namePixels);
  }
  DrawLegend(painter, grid);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void TElementsChart::DrawCell(QPainter& painter, const TGrid& grid, int atomicNumber, int namePixels) const {
  const QRectF cell = CellRect(atomicNumber);
  const std::string_view symbol = SymbolOf(atomicNumber);
  int index = 0;
  for (int i = 1; i <= quiz::ElementCount && index == 0; ++i) {
    index = quiz::ElementTable()[i].Symbol == symbol ? i : 0;
  }
  const qreal pixel = 1 / grid.Ratio;
  if (index == 0) {
    painter.fillRect(cell, PlainBorderColour);
    painter.fillRect(cell.adjusted(pixel, pixel, -pixel, -pixel), PlainColour);
    QFont font = painter.font();
    font.setPixelSize(std::max(6, static_cast<int>(cell.height() * 0.3)));
    painter.setFont(font);
    painter.setPen(PlainTextColour);
    painter.drawText(cell, Qt::AlignCenter, QLatin1String(symbol.data(), static_cast<int>(symbol.size())));
    return;
  }
  const TElementFigure& figure = Shares[static_cast<std::size_t>(index - 1)];
  const std::optional<int> share = SharePercent(figure);
  const QColor fill = share ? ShareColour(*share) : NotAskedColour;
  // The element with the focus has a frame three device pixels wide, the others one.
  const qreal frame = (index == CurrentIndex && hasFocus() ? 3 : 1) * pixel;
  painter.fillRect(cell, index == CurrentIndex && hasFocus() ? QColor(Qt::black) : BorderColour);
  painter.fillRect(cell.adjusted(frame, frame, -frame, -frame), fill);

  painter.setPen(Dark(fill) ? QColor(Qt::white) : QColor(Qt::black));
  const QRectF inside = Inside(cell, pixel);
  const quiz::TElementRec& element = quiz::ElementTable()[index];
  QFont font = painter.font();
  QRectF top = inside;
  top.setHeight(inside.height() * 0.62);
  QRectF bottom = inside;
  bottom.setTop(top.bottom());
  if (Showing != TShown::Names) {
    font.setPixelSize(std::max(7, static_cast<int>(inside.height() * (Showing == TShown::Both ? 0.34 : 0.42))));
    font.setBold(true);
    painter.setFont(font);
    QRectF place = top;
    if (Showing == TShown::Both) {
      place.setHeight(top.height() * 0.62);
    }
    painter.drawText(place, Qt::AlignCenter, platform::FromAnsi(element.Symbol));
  }
  if (Showing != TShown::Symbols) {
    font.setBold(false);
    font.setPixelSize(namePixels);
    painter.setFont(font);
    QRectF place = top;
    if (Showing == TShown::Both) {
      place.setTop(top.top() + top.height() * 0.62);
    }
    const QString name =
        QFontMetricsF(font).elidedText(platform::FromAnsi(element.Name), Qt::ElideRight, place.width());
    painter.drawText(place, Qt::AlignCenter, name);
  }
  font.setBold(false);
  font.setPixelSize(std::max(6, static_cast<int>(inside.height() * 0.22)));
  painter.setFont(font);
  painter.drawText(bottom, Qt::AlignCenter, share ? PercentText(*share) : QStringLiteral("-"));
}

void TElementsChart::DrawLegend(QPainter& painter, const TGrid& grid) const {
  // In the table's own gap above groups 3 to 12: a swatch and its words for each band, for elements
  // never asked and for those the drill does not ask, in two columns.
  struct TEntry {
    QColor Fill;
    QString Text;
  };
  std::vector<TEntry> entries;
  for (int band = 0; band < Bands; ++band) {
    const int from = band * 100 / Bands;
    const int to = band == Bands - 1 ? 100 : (band + 1) * 100 / Bands - 1;
    entries.push_back(
        {BandColours[band], QStringLiteral("%1 to %2 right").arg(QLocale().toString(from), PercentText(to))});
  }
  entries.push_back({NotAskedColour, QStringLiteral("not asked yet")});
  entries.push_back({PlainColour, QStringLiteral("not in the drill")});
  constexpr int PerColumn = 4;
  const int left = grid.Left + 2 * grid.Pitch + grid.Pitch / 4;
  const int top = grid.Top + grid.Pitch / 4;
  const int columnWidth = (10 * grid.Pitch - grid.Pitch / 2) / 2;
  const int line = (3 * grid.Pitch - grid.Pitch / 2) / PerColumn;
  const int swatch = std::max(3, line * 7 / 10);
  QFont font = painter.font();
  font.setPixelSize(std::max(7, static_cast<int>(line / grid.Ratio * 0.45)));
  painter.setFont(font);
  const qreal pixel = 1 / grid.Ratio;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int x = left + static_cast<int>(i) / PerColumn * columnWidth;
    const int y = top + static_cast<int>(i) % PerColumn * line;
    const QRectF box = DeviceRect(grid, x, y, swatch, swatch);
    painter.fillRect(box, entries[i].Fill == PlainColour ? PlainBorderColour : BorderColour);
    painter.fillRect(box.adjusted(pixel, pixel, -pixel, -pixel), entries[i].Fill);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF words =
        DeviceRect(grid, x + swatch + swatch / 2, y - line / 4, columnWidth - 2 * swatch, swatch + line / 2);
    painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, entries[i].Text);
  }
}

int TElementsChart::Neighbour(int key) const {
  const TTablePlace from = PlaceOf(AtomicNumberOf(CurrentIndex));
  int best = CurrentIndex;
  // A score for each drilled element lying that way: the nearer, the lower; 0 for none.
  long bestScore = 0;
  for (int index = 1; index <= quiz::ElementCount; ++index) {
    const TTablePlace to = PlaceOf(AtomicNumberOf(index));
    const int rows = to.Row - from.Row;
    const int columns = to.Column - from.Column;
    // Reading order: along the rows, row after row.
    const long order = 100L * to.Row + to.Column;
    long score = 0;
    switch (key) {
    case Qt::Key_Right:
      // On along the row, then on to the start of the next row.
      score = rows == 0 && columns > 0 ? columns : rows > 0 ? 100L * rows + to.Column : 0;
      break;
    case Qt::Key_Left:
      score = rows == 0 && columns < 0 ? -columns : rows < 0 ? 100L * -rows + (TableColumns + 1 - to.Column) : 0;
      break;
    case Qt::Key_Down:
      // The nearest column of the nearest row below; of two as near, the one on the left.
      score = rows > 0 ? 100L * rows + 2 * std::abs(columns) + (columns > 0) : 0;
      break;
    case Qt::Key_Up:
      score = rows < 0 ? 100L * -rows + 2 * std::abs(columns) + (columns > 0) : 0;
      break;
    case Qt::Key_Home:
      score = order;
      break;
    case Qt::Key_End:
      score = 100L * (TableRows + 1) - order;
      break;
    default:
      break;
    }
    if (score > 0 && (bestScore == 0 || score < bestScore)) {
      best = index;
      bestScore = score;
    }
  }
  return best;
}

void TElementsChart::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_Home:
  case Qt::Key_End:
    SetCurrent(Neighbour(event->key()));
    event->accept();
    return;
  default:
    QWidget::keyPressEvent(event);
  }
}

int TElementsChart::IndexAt(const QPointF& point) const {
  for (int index = 1; index <= quiz::ElementCount; ++index) {
    if (CellRect(AtomicNumberOf(index)).contains(point)) {
      return index;
    }
  }
  return 0;
}

void TElementsChart::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  SetCurrent(IndexAt(event->position()));
  QWidget::mousePressEvent(event);
}

void TElementsChart::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  TellReader();
}

void TElementsChart::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void TElementsChart::TellReader() {
  if (!hasFocus()) {
    return;
  }
  // The item with the focus is told as the focus, so a reader says it as the arrows move.
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(CurrentIndex - 1);
  QAccessible::updateAccessibility(&focus);
}
