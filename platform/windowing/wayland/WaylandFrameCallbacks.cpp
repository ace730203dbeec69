#include "WaylandFrameCallbacks.h"

#include <QApplication>
#include <QEventLoop>
#include <QPlatformSurfaceEvent>
#include <QTimer>
#include <QWindow>

namespace platform::wayland {

namespace {

// Milliseconds to wait at most: Qt's Wayland client itself counts a frame as lost when the compositor
// has not answered it within 100 ms.
constexpr int LongestWait = 120;

const char* const WatchedProperty = "finishesFramesBeforeGoing";

// Ends the wait at the window's next update request. Qt's Wayland client delivers it at once when
// the window has no frame in flight. With one in flight it delivers it once the compositor has
// answered, but only to a window still visible, and a window on its way out no longer is: the wait
// then lasts its whole bound, by which time Qt has given the frame up.
class TUpdateWait final : public QObject {
public:
  explicit TUpdateWait(QEventLoop& loop) : Loop(loop) {}

  bool Arrived = false;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest) {
      Arrived = true;
      Loop.quit();
    }
    return false;
  }

private:
  QEventLoop& Loop;
};

void FinishFrames(QWindow* window) {
  if (!window->handle() || !window->isExposed() || QCoreApplication::closingDown()) {
    return;
  }
  QEventLoop loop;
  TUpdateWait wait(loop);
  window->installEventFilter(&wait);
  QTimer::singleShot(LongestWait, &loop, &QEventLoop::quit);
  window->requestUpdate();
  if (!wait.Arrived) {
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  window->removeEventFilter(&wait);
}

// Qt tells a window that it is no longer visible before its platform window hides or goes.
class TWindowWatch final : public QObject {
public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
      auto* window = qobject_cast<QWindow*>(watched);
      // A window's surface may be made again (a frame taken off or given back); it is watched once.
      if (window && !window->property(WatchedProperty).toBool()) {
        window->setProperty(WatchedProperty, true);
        connect(window, &QWindow::visibleChanged, this, [window](bool visible) {
          if (!visible) {
            FinishFrames(window);
          }
        });
      }
    }
    return false;
  }
};

} // namespace

void FinishFramesBeforeWindowsGo(QApplication& application) {
  application.installEventFilter(new TWindowWatch(&application));
}

} // namespace platform::wayland
