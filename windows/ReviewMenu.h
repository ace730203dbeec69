#pragma once
// The question panel's menu, opened by the mouse's right button on the panel, or by the Menu key or
// Shift+F10 while the panel is on show, with one checkable item: "Ask more often what I miss". The
// text box keeps its own edit menu, with the item added at its foot. Turning the item on asks "Who is
// drilling?", its box holding the last name stored from this copy, and hands on the Leitner boxes of
// that learner's stored answers in each test (ReviewChanged); the draw then asks more often what the
// learner misses. A right press on one of the five options answers it and opens nothing. Off, as it
// is unless the learner asks, nothing here changes the window.

#include "quiz/ReviewDraw.h"

#include <QObject>

#include <optional>
#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace files {
class TProgramFiles;
}

class TReviewMenu final : public QObject {
  Q_OBJECT
public:
  // The controls whose requests for a menu it answers: the window's client area, the question panel
  // in it, the five options' group inside that, and the text box.
  struct TControls {
    QWidget* Client;
    QWidget* pnlMain;
    QWidget* grpChoices;
    QLineEdit* txtResponse;
  };

  // The learner's stored answers and last name come from files.
  TReviewMenu(const TControls& controls, const files::TProgramFiles& files, QWidget* window);

  bool IsOn() const;
  // The learner the drill asks for, Windows-1252; empty while review is off.
  const std::string& Learner() const { return Name; }
  // Review as the options file has it; on, the learner is asked for once the events in hand are done.
  void Restore(bool on);

signals:
  // The boxes the draw goes by from the next question on; none for the draw as it was.
  void ReviewChanged(const std::optional<quiz::TTestBoxes>& stored);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void mnuReviewClick();
  // Asks who drills and hands on that learner's boxes; cancelled, review stays off.
  void TurnOn();
  void PopupAt(QMenu* menu, const QPoint& global, bool byKeyboard);
  // Where a menu opened from the keyboard stands: below the control that has the focus.
  QPoint KeyboardPoint() const;
  // Whether a press of the mouse's right button at a point of the window's client opens the menu.
  bool OpensAt(const QPoint& clientPoint) const;
  quiz::TTestBoxes StoredBoxes(const std::string& learner) const;

  TControls Form;
  const files::TProgramFiles& Files;
  QWidget* Window;
  QMenu* pmnQuestion;
  QAction* mnuReview;
  std::string Name;
};
