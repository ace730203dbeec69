#pragma once
// The application object: its title, the one guard that turns a handler's exception into the error
// box, and the hint line that follows the mouse: read at every move, and read again once the events
// in hand are done whenever controls appear, disappear, move or change size, so a still pointer gets
// the hint of what is now under it. Windows and dialogs rely on it; what a hint says and where it is
// shown is theirs to decide.

#include "Hints.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <utility>

namespace platform {

class Application final : public QApplication {
  Q_OBJECT
public:
  // Opens the display. When it can open none (no desktop to show the windows on), the program ends
  // there with one line on standard error and status 1, where Qt would abort with a page of advice;
  // what Qt says meanwhile is held back, and passed on once a display is open.
  Application(int& argc, char** argv);

  // The program's title: the caption of the error box and of plain message boxes.
  static QString Title();
  static void SetTitle(const QString& title);

  // The hint of the widget under the mouse, or of its nearest parent that has one, or empty.
  static QString Hint();

  // The error box: the message, with a full stop added when it has none, under the title.
  static void ShowException(const std::exception& error);

  bool notify(QObject* receiver, QEvent* event) override;

signals:
  void HintChanged();

private:
  void SetHint(const QString& hint);
  void ReReadHint();

  QString CurrentHint;
  bool ReReadPending = false;
};

// Runs an event handler so that an exception never reaches Qt's event loop: it ends the handler and
// shows the error box, and the program goes on. Every handler runs through here. Returns whether the
// handler ran to its end.
template <class F> bool Guard(F&& handler) {
  try {
    std::forward<F>(handler)();
    return true;
  } catch (const std::exception& error) {
    Application::ShowException(error);
    return false;
  }
}

// A slot that runs handler through the guard, for connect().
template <class F> auto Guarded(F handler) {
  return [handler = std::move(handler)]() { Guard(handler); };
}

} // namespace platform
