#include "ProgressChart.h"

#include "PercentText.h"

#include "files/StoredDates.h"
#include "storage/OleDate.h"

#include <QLocale>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

const QColor RunColour(0, 0, 128);
const QColor AverageColour(128, 0, 0);
const QColor GridColour(222, 222, 222);
const QColor AxisColour(96, 96, 96);

// The least room a run needs along the foot to be drawn as a point of its own.
constexpr int RunSpacing = 6;
constexpr qreal PointRadius = 3;
constexpr int Gap = 8;
constexpr int Percents[] = {0, 25, 50, 75, 100};

// A line through the points, drawn as separate segments with square ends, which close the joins:
// one path of thousands of segments that cross each other takes the rasterizer fifty times as
// long, and round ends four times.
void DrawLine(QPainter& painter, const std::vector<QPointF>& points, QPen pen) {
  std::vector<QLineF> segments;
  segments.reserve(points.size());
  for (std::size_t i = 1; i < points.size(); ++i) {
    segments.emplace_back(points[i - 1], points[i]);
  }
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  painter.drawLines(segments.data(), static_cast<int>(segments.size()));
}

// The columns of device pixels a line through points sorted along x takes, each from its highest
// point to its lowest (in logical coordinates), where the points are many more than the columns:
// there every segment lies within a column or two, and filling each column's span is the same line
// drawn in a fraction of the time that stroking thousands of segments takes.
class TColumnSpans {
public:
  TColumnSpans(const QRectF& plot, qreal ratio)
      : Ratio(ratio), First(static_cast<int>(std::floor(plot.left() * ratio))),
        Spans(static_cast<std::size_t>(std::ceil(plot.right() * ratio)) - static_cast<std::size_t>(First) + 1) {}

  // Whether a line through count points is worth drawing by columns.
  bool Dense(std::size_t count) const { return count > 2 * Spans.size(); }

  // Each column a segment from a to b crosses takes the part of it that lies over the column.
  void AddSegment(const QPointF& a, const QPointF& b) {
    const int from = Column(a.x());
    const int to = Column(b.x());
    for (int column = from; column <= to; ++column) {
      const auto yAt = [&](qreal x) {
        return b.x() == a.x() ? a.y()
                              : a.y() + (b.y() - a.y()) * (std::clamp(x, a.x(), b.x()) - a.x()) / (b.x() - a.x());
      };
      Take(column, yAt(column / Ratio));
      Take(column, yAt((column + 1) / Ratio));
    }
  }

  // Fills each column, on whole device pixels, as a line of the width given covers it: from the
  // highest to the lowest point of the columns within half the width on either side, and half the
  // width above and below.
  void Fill(QPainter& painter, qreal width, const QColor& colour) const {
    const auto reach = static_cast<std::ptrdiff_t>(std::max<long>(0, std::lround((width * Ratio - 1) / 2)));
    const auto count = static_cast<std::ptrdiff_t>(Spans.size());
    for (std::ptrdiff_t i = 0; i < count; ++i) {
      TSpan covered;
      for (std::ptrdiff_t near = std::max<std::ptrdiff_t>(0, i - reach); near <= std::min(count - 1, i + reach);
           ++near) {
        covered.Top = std::min(covered.Top, Spans[static_cast<std::size_t>(near)].Top);
        covered.Bottom = std::max(covered.Bottom, Spans[static_cast<std::size_t>(near)].Bottom);
      }
      if (covered.Top <= covered.Bottom) {
        const qreal x = (First + static_cast<int>(i)) / Ratio;
        painter.fillRect(QRectF(x, covered.Top - width / 2, 1 / Ratio, covered.Bottom - covered.Top + width), colour);
      }
    }
  }

private:
  struct TSpan {
    qreal Top = std::numeric_limits<qreal>::max();
    qreal Bottom = std::numeric_limits<qreal>::lowest();
  };
  int Column(qreal x) const {
    return std::clamp(static_cast<int>(std::floor(x * Ratio)), First, First + static_cast<int>(Spans.size()) - 1);
  }
  void Take(int column, qreal y) {
    TSpan& span = Spans[static_cast<std::size_t>(column - First)];
    span.Top = std::min(span.Top, y);
    span.Bottom = std::max(span.Bottom, y);
  }

  qreal Ratio;
  int First;
  std::vector<TSpan> Spans;
};

} // namespace

TProgressChart::TProgressChart(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(false);
}

void TProgressChart::SetRuns(std::vector<TProgressRun> runs) {
  Runs = std::move(runs);
  Average = MovingAverage(Runs);
  Days = ProgressByDay(Runs, Average);
  update();
}

QSize TProgressChart::sizeHint() const { return {480, 300}; }
QSize TProgressChart::minimumSizeHint() const { return {240, 180}; }

QRect TProgressChart::PlotArea() const {
  const QFontMetrics metrics = fontMetrics();
  const int left = metrics.horizontalAdvance(WholePercentText(100)) + Gap + 4;
  const int top = metrics.height() + 2 * Gap;
  const int bottom = metrics.height() + Gap + 6;
  const int right = Gap + 4;
  return QRect(left, top, std::max(1, width() - left - right), std::max(1, height() - top - bottom));
}

bool TProgressChart::DrawsEachRun() const {
  return Runs.size() * RunSpacing <= static_cast<std::size_t>(PlotArea().width());
}

std::int64_t TProgressChart::FirstMoment() const {
  return Runs.empty() ? 0 : DayOf(Runs.front().Moment) * storage::MsPerDay;
}

std::int64_t TProgressChart::LastMoment() const {
  return Runs.empty() ? storage::MsPerDay : (DayOf(Runs.back().Moment) + 1) * storage::MsPerDay;
}

QPointF TProgressChart::PointOf(std::int64_t moment, double percent) const {
  return PointIn(PlotArea(), moment, percent);
}

QPointF TProgressChart::PointIn(const QRectF& plot, std::int64_t moment, double percent) const {
  const double along = static_cast<double>(moment - FirstMoment()) / static_cast<double>(LastMoment() - FirstMoment());
  return {plot.left() + along * plot.width(), plot.top() + (1 - percent / 10000) * plot.height()};
}

void TProgressChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect plot = PlotArea();
  DrawAxes(painter, plot);
  if (Runs.empty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(plot, Qt::AlignCenter, QStringLiteral("No runs to show"));
  } else {
    DrawDates(painter, plot);
    DrawLegend(painter, plot);
    painter.save();
    painter.setClipRect(plot.adjusted(-Gap, -Gap, Gap, Gap));
    painter.setRenderHint(QPainter::Antialiasing);
    if (DrawsEachRun()) {
      DrawRuns(painter, plot);
    } else {
      DrawDays(painter, plot);
    }
    painter.restore();
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void TProgressChart::DrawAxes(QPainter& painter, const QRect& plot) const {
  // Lines on whole pixels and without antialiasing, so they stay sharp at any scale.
  painter.fillRect(plot, palette().color(QPalette::Base));
  const QFontMetrics metrics = fontMetrics();
  for (const int percent : Percents) {
    const int y = plot.bottom() - (plot.height() - 1) * percent / 100;
    painter.setPen(percent == 0 ? AxisColour : GridColour);
    painter.drawLine(plot.left(), y, plot.right(), y);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect label(0, y - metrics.height() / 2, plot.left() - Gap, metrics.height());
    painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, WholePercentText(percent));
  }
  painter.setPen(AxisColour);
  painter.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
}

std::vector<std::pair<std::int64_t, int>> TProgressChart::DateMarks() const {
  std::vector<std::pair<std::int64_t, int>> marks;
  if (Runs.empty()) {
    return marks;
  }
  const QRect plot = PlotArea();
  const std::int64_t firstDay = DayOf(FirstMoment());
  const std::int64_t days = DayOf(LastMoment() - 1) - firstDay + 1;
  const QFontMetrics metrics = fontMetrics();
  const int labelWidth =
      std::max(metrics.horizontalAdvance(DayText(firstDay)), metrics.horizontalAdvance(DayText(firstDay + days - 1))) +
      2 * Gap;
  const std::int64_t fit = std::max(1, plot.width() / labelWidth);
  const std::int64_t step = std::max<std::int64_t>(1, (days + fit - 1) / fit);
  for (std::int64_t day = firstDay; day < firstDay + days; day += step) {
    // A run alone is drawn at its time of day: its day's label goes under it.
    const std::int64_t at = Runs.size() == 1 ? Runs.front().Moment : day * storage::MsPerDay + storage::MsPerDay / 2;
    marks.emplace_back(day, static_cast<int>(std::lround(PointIn(plot, at, 0).x())));
  }
  return marks;
}

void TProgressChart::DrawDates(QPainter& painter, const QRect& plot) const {
  const QFontMetrics metrics = fontMetrics();
  for (const auto& [day, x] : DateMarks()) {
    painter.setPen(AxisColour);
    painter.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
    const QString text = DayText(day);
    const int textWidth = metrics.horizontalAdvance(text);
    const int left = std::clamp(x - textWidth / 2, 0, std::max(0, width() - textWidth));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(left, plot.bottom() + 6, textWidth, metrics.height()), Qt::AlignCenter, text);
  }
}

void TProgressChart::DrawLegend(QPainter& painter, const QRect& plot) const {
  const QFontMetrics metrics = fontMetrics();
  const int y = plot.top() - Gap - metrics.height() / 2;
  const int sample = 22;
  int x = plot.left();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const bool eachRun = DrawsEachRun();
  painter.setPen(QPen(RunColour, 1.5));
  if (eachRun) {
    painter.drawLine(QPointF(x, y), QPointF(x + sample, y));
    painter.setBrush(RunColour);
    painter.drawEllipse(QPointF(x + sample / 2.0, y), PointRadius, PointRadius);
  } else {
    painter.fillRect(QRectF(x + sample / 2.0 - 2, y - metrics.height() / 2.0 + 2, 4, metrics.height() - 4), RunColour);
  }
  x += sample + Gap / 2;
  const QString runs = eachRun ? QStringLiteral("Each run") : QStringLiteral("Each day, lowest to highest");
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QPoint(x, y + metrics.ascent() / 2 - 1), runs);
  x += metrics.horizontalAdvance(runs) + 2 * Gap;
  painter.setPen(QPen(AverageColour, 2));
  painter.drawLine(QPointF(x, y), QPointF(x + sample, y));
  x += sample + Gap / 2;
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QPoint(x, y + metrics.ascent() / 2 - 1), QStringLiteral("Average of the last five runs"));
  painter.restore();
}

void TProgressChart::DrawRuns(QPainter& painter, const QRect& plot) const {
  std::vector<QPointF> runs;
  std::vector<QPointF> average;
  for (std::size_t i = 0; i < Runs.size(); ++i) {
    runs.push_back(PointIn(plot, Runs[i].Moment, static_cast<double>(Runs[i].Percent)));
    average.push_back(PointIn(plot, Runs[i].Moment, Average[i]));
  }
  DrawLine(painter, runs, QPen(RunColour, 1.5));
  DrawLine(painter, average, QPen(AverageColour, 2));
  painter.setPen(Qt::NoPen);
  painter.setBrush(RunColour);
  for (const QPointF& run : runs) {
    painter.drawEllipse(run, PointRadius, PointRadius);
  }
}

void TProgressChart::DrawDays(QPainter& painter, const QRect& plot) const {
  const double dayWidth = static_cast<double>(plot.width()) * static_cast<double>(storage::MsPerDay) /
                          static_cast<double>(LastMoment() - FirstMoment());
  const double barWidth = std::clamp(dayWidth * 0.6, 1.0, 8.0);
  const qreal ratio = devicePixelRatioF();
  // The marks on whole device pixels, sharp at any scale as the axes are. Marks of days next to each
  // other that take the same columns and overlap are filled as one: many days to a column of pixels
  // then cost one fill, not one each.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  QRectF mark;
  const auto columnsOf = [ratio](const QRectF& rect) {
    return std::pair{std::lround(rect.left() * ratio), std::lround(rect.right() * ratio)};
  };
  std::vector<QPointF> average;
  average.reserve(Days.size());
  for (std::size_t i = 0; i < Days.size(); ++i) {
    const std::int64_t noon = Days[i].Day * storage::MsPerDay + storage::MsPerDay / 2;
    const QPointF high = PointIn(plot, noon, static_cast<double>(Days[i].Highest));
    const QPointF low = PointIn(plot, noon, static_cast<double>(Days[i].Lowest));
    // A day of one percentage still shows as a short mark.
    const double top = std::min(high.y(), low.y() - 2);
    const QRectF day(high.x() - barWidth / 2, top, barWidth, low.y() - top);
    if (i > 0 && columnsOf(day) == columnsOf(mark) && day.top() <= mark.bottom() && mark.top() <= day.bottom()) {
      mark.setTop(std::min(mark.top(), day.top()));
      mark.setBottom(std::max(mark.bottom(), day.bottom()));
    } else {
      if (i > 0) {
        painter.fillRect(mark, RunColour);
      }
      mark = day;
    }
    average.push_back(PointIn(plot, noon, Days[i].Average));
  }
  if (!Days.empty()) {
    painter.fillRect(mark, RunColour);
  }
  constexpr qreal AverageWidth = 2;
  TColumnSpans columns(plot, ratio);
  if (columns.Dense(average.size())) {
    for (std::size_t i = 1; i < average.size(); ++i) {
      columns.AddSegment(average[i - 1], average[i]);
    }
    columns.Fill(painter, AverageWidth, AverageColour);
    painter.restore();
    return;
  }
  painter.restore();
  DrawLine(painter, average, QPen(AverageColour, AverageWidth));
}
