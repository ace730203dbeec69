#pragma once
// How the window benchmarks see a window they opened: the first painting of a widget of a kind,
// and the one window of a kind on show.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace bench {

// Notes the first painting of any widget of the kind TWidget, once installed on the application.
template <class TWidget> class TPainted final : public QObject {
public:
  bool Painted = false;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    Painted = Painted || (event->type() == QEvent::Paint && qobject_cast<TWidget*>(watched));
    return false;
  }
};

// The window of the kind TWindow on show, or none.
template <class TWindow> TWindow* Shown() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<TWindow*>(widget); window && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

} // namespace bench
