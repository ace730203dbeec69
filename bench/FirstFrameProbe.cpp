// A probe that a program is started with (LD_PRELOAD) to tell when its first window's first frame is
// painted: as the application object is made it starts watching, and once a window has been painted
// and the event that painted it is done, it writes the moment (CLOCK_MONOTONIC, nanoseconds) and the
// process's CPU time so far (microseconds) to the descriptor FIRST_FRAME_FD names, and ends the
// process there, with nothing saved. startup-bench starts the program and its floor so, alike.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include <sys/resource.h>
#include <unistd.h>

namespace {

class TFirstFrame final : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!Seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      Seen = true;
      // Queued: the frame is whole once every widget of it has been painted and it has gone out.
      QMetaObject::invokeMethod(this, &TFirstFrame::Report, Qt::QueuedConnection);
    }
    return false;
  }

private:
  static void Report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const std::int64_t figures[2] = {static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec,
                                     (static_cast<std::int64_t>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) *
                                             1'000'000 +
                                         usage.ru_utime.tv_usec + usage.ru_stime.tv_usec};
    const char* descriptor = std::getenv("FIRST_FRAME_FD");
    const bool written = descriptor != nullptr && ::write(std::atoi(descriptor), figures, sizeof figures) ==
                                                      static_cast<ssize_t>(sizeof figures);
    ::_exit(written ? 0 : 3);
  }

  bool Seen = false;
};

void Watch() { QCoreApplication::instance()->installEventFilter(new TFirstFrame); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
