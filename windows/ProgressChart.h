#pragma once
// The chart of a learner's progress, drawn with QPainter: the percentage of each run against its
// date, 0 to 100 % up the side and dates along the foot, with the average of the last five runs as a
// second line. While the runs fit the width each is a point; past that, each day is one mark
// spanning the day's lowest and highest percentage. The runs and their figures come from Progress.h;
// what a reader hears of the chart is its owner's to say.

#include "results/Progress.h"

#include <QWidget>

#include <utility>
#include <vector>

class TProgressChart final : public QWidget {
  Q_OBJECT
public:
  explicit TProgressChart(QWidget* parent = nullptr);

  // The runs by date.
  void SetRuns(std::vector<TProgressRun> runs);
  // Whether each run is drawn as a point at the present width, rather than one mark a day.
  bool DrawsEachRun() const;
  // Where a moment and a percentage in hundredths are drawn.
  QPointF PointOf(std::int64_t moment, double percent) const;
  // The area inside the axes.
  QRect PlotArea() const;
  // The days marked under the axis, each with the x of its mark: as many as fit side by side, on days
  // evenly apart, each in the middle of its day; a single run's day under that run.
  std::vector<std::pair<std::int64_t, int>> DateMarks() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // PointOf within the plot area given, worked out once for each painting.
  QPointF PointIn(const QRectF& plot, std::int64_t moment, double percent) const;
  void DrawAxes(QPainter& painter, const QRect& plot) const;
  void DrawDates(QPainter& painter, const QRect& plot) const;
  void DrawLegend(QPainter& painter, const QRect& plot) const;
  void DrawRuns(QPainter& painter, const QRect& plot) const;
  void DrawDays(QPainter& painter, const QRect& plot) const;
  // The moments at the chart's left and right edges: the start of the first run's day and the end of
  // the last run's.
  std::int64_t FirstMoment() const;
  std::int64_t LastMoment() const;

  std::vector<TProgressRun> Runs;
  std::vector<double> Average;
  std::vector<TProgressDay> Days;
};
