/*
 * An event filter owned by the widget remembers a left press and runs the handler through Guard
 * when the left button comes up inside the widget.
 */
#include "Clicks.h"

#include "platform/application/Application.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform {

namespace {
class TClick final : public QObject {
public:
  TClick(QWidget* widget, std::function<void()> handler)
      : QObject(widget), Widget(widget), Handler(std::move(handler)) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      // A press of another button meanwhile cancels the click.
      Pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease && Pressed) {
      Pressed = false;
      const auto* release = static_cast<QMouseEvent*>(event);
      // The widget keeps the mouse while a button is held, so a release outside its rectangle
      // arrives here too.
      if (release->button() == Qt::LeftButton && Widget->rect().contains(release->position().toPoint())) {
        Guard(Handler);
      }
    }
    // The widget still handles the event itself.
    return false;
  }

private:
  QWidget* Widget;
  std::function<void()> Handler;
  bool Pressed = false;
};
} // namespace

void OnClick(QWidget* widget, std::function<void()> handler) {
  widget->installEventFilter(new TClick(widget, std::move(handler)));
}

} // namespace platform
