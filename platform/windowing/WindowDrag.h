#pragma once
// A window moved by a press on one of its widgets, as by a press on its caption bar: the window
// manager (or the compositor) moves it until the button comes up; where it declines, as with no window
// manager or on the offscreen platform, the window follows the mouse until the button comes up.

#include <QPoint>

#include <optional>

class QWidget;

namespace platform {

class TWindowDrag final {
public:
  // The left button went down at the global point on a widget of the form.
  void Start(QWidget* form, const QPoint& globalPress);
  // The mouse moved to the global point with the button down.
  void Follow(const QPoint& global);
  // The left button came up.
  void End() { From.reset(); }

private:
  QWidget* Form = nullptr;
  std::optional<QPoint> From;
  QPoint FormFrom;
};

} // namespace platform
