#include "ElementsChart.h"

#include "ElementsAccessible.h"
#include "PercentText.h"

#include "platform/application/AnsiText.h"
#include "quiz/PeriodicTable.h"
#include "quiz/Spoken.h"

#include <QAccessible>
#include <QHash>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <cmath>
#include <utility>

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

bool Dark(const QColor& colour) { return colour.lightnessF() < 0.5; }

// Where a cell's texts go: inside the widest frame.
QRectF Inside(const QRectF& cell, qreal pixel) { return cell.adjusted(4 * pixel, 4 * pixel, -4 * pixel, -4 * pixel); }

// The size of the names' font: as large as most, but small enough that the widest name fits the
// width, all names alike. Widths grow with the size: the name widest at one size is measured alone.
int NamePixels(QFont font, qreal width, qreal most) {
  static const QString widest = [&font] {
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    QString found;
    for (int index = 1; index <= quiz::ElementCount; ++index) {
      const QString name = platform::FromAnsi(quiz::ElementTable()[index].Name);
      found = metrics.horizontalAdvance(name) > metrics.horizontalAdvance(found) ? name : found;
    }
    return found;
  }();
  int pixels = std::max(6, static_cast<int>(most));
  for (; pixels > 6; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetricsF(font).horizontalAdvance(widest) <= width) {
      break;
    }
  }
  return pixels;
}

// A box's frame of the given width and its fill, each pixel painted once: a table of cells is most
// of a window, and painting it twice costs as much as its texts.
void FrameAndFill(QPainter& painter, const QRectF& box, qreal frame, const QColor& edge, const QColor& fill) {
  const QRectF inner = box.adjusted(frame, frame, -frame, -frame);
  painter.fillRect(QRectF(box.left(), box.top(), box.width(), frame), edge);
  painter.fillRect(QRectF(box.left(), inner.bottom(), box.width(), frame), edge);
  painter.fillRect(QRectF(box.left(), inner.top(), frame, inner.height()), edge);
  painter.fillRect(QRectF(inner.right(), inner.top(), frame, inner.height()), edge);
  painter.fillRect(inner, fill);
}

// The text laid out once in the font, for every table that draws it: laying out the table's two
// hundred short texts takes most of its painting, and they are the same in every learner's window.
const QStaticText& Prepared(const QFont& font, const QString& text) {
  // A few sizes of font for each of the texts; a window resized many times starts the store again.
  constexpr qsizetype MostKept = 4096;
  static QHash<QString, QStaticText> kept;
  const QString key = font.key() + QLatin1Char('\n') + text;
  auto found = kept.find(key);
  if (found == kept.end()) {
    if (kept.size() >= MostKept) {
      kept.clear();
    }
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::PlainText);
    prepared.setPerformanceHint(QStaticText::AggressiveCaching);
    prepared.prepare(QTransform(), font);
    found = kept.insert(key, prepared);
  }
  return *found;
}

// Text centred in a box, on the box's middle line. A text wider than the box, even in the smallest
// font (a window made small), is narrowed to the box's width rather than spill into the next cell.
void DrawCentred(QPainter& painter, const QFontMetricsF& metrics, const QRectF& box, const QString& text) {
  const QStaticText& prepared = Prepared(painter.font(), text);
  const qreal top = box.center().y() - (metrics.ascent() + metrics.descent()) / 2;
  const qreal width = prepared.size().width();
  if (width <= box.width() || box.width() <= 0) {
    painter.drawStaticText(QPointF(box.center().x() - width / 2, top), prepared);
    return;
  }
  painter.save();
  painter.translate(box.center().x(), 0);
  painter.scale(box.width() / width, 1);
  painter.drawStaticText(QPointF(-width / 2, top), prepared);
  painter.restore();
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
  return {2 * Margin + quiz::TableColumns * (DesignCell + DesignGap),
          2 * Margin + quiz::TableRows * (DesignCell + DesignGap)};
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
  const double rows = quiz::TableRows - 0.5;
  grid.Pitch = std::max(4, std::min(width / quiz::TableColumns, static_cast<int>(height / rows)));
  const int gap = std::max(1, static_cast<int>(std::lround(DesignGap * grid.Ratio)));
  grid.Cell = grid.Pitch - gap;
  grid.Left = static_cast<int>(std::lround(Margin * grid.Ratio)) + (width - grid.Pitch * quiz::TableColumns) / 2;
  grid.Top = static_cast<int>(std::lround(Margin * grid.Ratio));
  return grid;
}

QRectF TElementsChart::DeviceRect(const TGrid& grid, int x, int y, int width, int height) const {
  return {x / grid.Ratio, y / grid.Ratio, width / grid.Ratio, height / grid.Ratio};
}

QRectF TElementsChart::CellRect(int atomicNumber) const {
  const TGrid grid = Grid();
  const quiz::TTablePlace place = quiz::PlaceOf(atomicNumber);
  // Row 8 is the half row of gap above the f-block.
  const int y = grid.Top + (place.Row - 1) * grid.Pitch - (place.Row > 8 ? grid.Pitch / 2 : 0);
  return DeviceRect(grid, grid.Left + (place.Column - 1) * grid.Pitch, y, grid.Cell, grid.Cell);
}

void TElementsChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TGrid grid = Grid();
  const qreal pixel = 1 / grid.Ratio;
  const QRectF inside = Inside(CellRect(1), pixel);
  painter.drawPixmap(0, 0, Backdrop(grid));
  for (int index = 1; index <= quiz::ElementCount; ++index) {
    DrawGround(painter, grid, quiz::AtomicNumberOf(index), index);
  }

  // The parts of a drilled cell's inside: the symbol and the name above, the share below.
  const auto part = [&](int index, double from, double to) {
    const QRectF cell = Inside(CellRect(quiz::AtomicNumberOf(index)), pixel);
    return QRectF(cell.left(), cell.top() + from * cell.height(), cell.width(), (to - from) * cell.height());
  };
  const double symbolTo = Showing == TShown::Both ? 0.38 : 0.62;
  const double nameFrom = Showing == TShown::Both ? 0.38 : 0;
  const auto textColour = [this](int index) {
    const std::optional<int> share = SharePercent(Shares[static_cast<std::size_t>(index - 1)]);
    return Dark(share ? ShareColour(*share) : NotAskedColour) ? QColor(Qt::white) : QColor(Qt::black);
  };
  if (Showing != TShown::Names) {
    QFont symbol = font();
    symbol.setBold(true);
    symbol.setPixelSize(std::max(7, static_cast<int>(inside.height() * (Showing == TShown::Both ? 0.34 : 0.42))));
    painter.setFont(symbol);
    const QFontMetricsF metrics(symbol);
    for (int index = 1; index <= quiz::ElementCount; ++index) {
      painter.setPen(textColour(index));
      DrawCentred(painter, metrics, part(index, 0, symbolTo), platform::FromAnsi(quiz::ElementTable()[index].Symbol));
    }
  }
  if (Showing != TShown::Symbols) {
    QFont name = font();
    name.setPixelSize(NamePixels(name, inside.width(), inside.height() * (Showing == TShown::Both ? 0.2 : 0.26)));
    painter.setFont(name);
    const QFontMetricsF metrics(name);
    for (int index = 1; index <= quiz::ElementCount; ++index) {
      painter.setPen(textColour(index));
      DrawCentred(painter, metrics, part(index, nameFrom, 0.62), platform::FromAnsi(quiz::ElementTable()[index].Name));
    }
  }
  QFont share = font();
  share.setPixelSize(std::max(6, static_cast<int>(inside.height() * 0.22)));
  painter.setFont(share);
  const QFontMetricsF shareMetrics(share);
  for (int index = 1; index <= quiz::ElementCount; ++index) {
    const std::optional<int> percent = SharePercent(Shares[static_cast<std::size_t>(index - 1)]);
    painter.setPen(textColour(index));
    DrawCentred(painter, shareMetrics, part(index, 0.62, 1),
                percent ? WholePercentText(*percent) : QStringLiteral("-"));
  }

  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

QPixmap TElementsChart::Backdrop(const TGrid& grid) const {
  // What is the same in every learner's table of this size: made once and kept for the next.
  static QPixmap kept;
  static QString keptFor;
  const QString key = QStringLiteral("%1x%2@%3 %4 %5 %6")
                          .arg(width())
                          .arg(height())
                          .arg(grid.Ratio)
                          .arg(font().key(), palette().color(QPalette::WindowText).name(), QLocale().name());
  if (key == keptFor && !kept.isNull()) {
    return kept;
  }
  QPixmap backdrop(size() * grid.Ratio);
  backdrop.setDevicePixelRatio(grid.Ratio);
  backdrop.fill(Qt::transparent);
  QPainter painter(&backdrop);
  std::array<bool, quiz::KnownElements + 1> drilled{};
  for (int index = 1; index <= quiz::ElementCount; ++index) {
    drilled[static_cast<std::size_t>(quiz::AtomicNumberOf(index))] = true;
  }
  for (int number = 1; number <= quiz::KnownElements; ++number) {
    if (!drilled[static_cast<std::size_t>(number)]) {
      DrawGround(painter, grid, number, 0);
    }
  }
  QFont plain = font();
  plain.setPixelSize(std::max(6, static_cast<int>(CellRect(1).height() * 0.3)));
  painter.setFont(plain);
  painter.setPen(PlainTextColour);
  const QFontMetricsF plainMetrics(plain);
  for (int number = 1; number <= quiz::KnownElements; ++number) {
    if (!drilled[static_cast<std::size_t>(number)]) {
      const std::string_view symbol = quiz::SymbolOf(number);
      DrawCentred(painter, plainMetrics, CellRect(number),
                  QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size())));
    }
  }
  DrawLegend(painter, grid);
  painter.end();
  kept = backdrop;
  keptFor = key;
  return kept;
}

void TElementsChart::DrawGround(QPainter& painter, const TGrid& grid, int atomicNumber, int index) const {
  const QRectF cell = CellRect(atomicNumber);
  const qreal pixel = 1 / grid.Ratio;
  if (index == 0) {
    FrameAndFill(painter, cell, pixel, PlainBorderColour, PlainColour);
    return;
  }
  const std::optional<int> share = SharePercent(Shares[static_cast<std::size_t>(index - 1)]);
  // The element with the focus has a frame three device pixels wide, the others one.
  const bool current = index == CurrentIndex && hasFocus();
  const qreal frame = (current ? 3 : 1) * pixel;
  FrameAndFill(painter, cell, frame, current ? QColor(Qt::black) : BorderColour,
               share ? ShareColour(*share) : NotAskedColour);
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
        {BandColours[band], QStringLiteral("%1 to %2 right").arg(QLocale().toString(from), WholePercentText(to))});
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
    FrameAndFill(painter, box, pixel, entries[i].Fill == PlainColour ? PlainBorderColour : BorderColour,
                 entries[i].Fill);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF words =
        DeviceRect(grid, x + swatch + swatch / 2, y - line / 4, columnWidth - 2 * swatch, swatch + line / 2);
    painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, entries[i].Text);
  }
}

void TElementsChart::keyPressEvent(QKeyEvent* event) {
  static const std::pair<int, quiz::TTableMove> Moves[] = {
      {Qt::Key_Left, quiz::TTableMove::Left},  {Qt::Key_Right, quiz::TTableMove::Right},
      {Qt::Key_Up, quiz::TTableMove::Up},      {Qt::Key_Down, quiz::TTableMove::Down},
      {Qt::Key_Home, quiz::TTableMove::First}, {Qt::Key_End, quiz::TTableMove::Last}};
  for (const auto& [key, move] : Moves) {
    if (event->key() == key) {
      SetCurrent(quiz::DrilledNeighbour(CurrentIndex, move));
      event->accept();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

int TElementsChart::IndexAt(const QPointF& point) const {
  for (int index = 1; index <= quiz::ElementCount; ++index) {
    if (CellRect(quiz::AtomicNumberOf(index)).contains(point)) {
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
  // Qt tells a reader of the table's own focus after this event: the item's comes after that, or a
  // reader would stay on the table and never say which element has the focus.
  QTimer::singleShot(0, this, [this] { TellReader(); });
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
