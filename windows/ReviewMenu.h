#pragma once
// The question panel's menu, opened by the mouse's right button on the panel, or by the Menu key or
// Shift+F10 while the panel is on show, with one checkable item: "Ask more often what I miss". The
// text box keeps its own edit menu, with the item added at its foot. Turning the item on asks "Who is
// drilling?", its box holding the last name stored from this copy, and hands the question cycle the
// Leitner boxes of that learner's stored answers in each test; the draw then asks more often what the
// learner misses. A right press on one of the five options answers it and opens nothing. Off, as it
// is unless the learner asks, nothing here changes the window.

#include "QuestionCycle.h"
#include "ui_QuizU.h"

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QMenu;

class TReviewMenu final : public QObject {
  Q_OBJECT
public:
  // filePath gives the full path of one of the program's files, in the file system's encoding.
  TReviewMenu(Ui::TfrmMain& form, QWidget* window, TQuestionCycle& cycle,
              std::function<std::string(const char* name)> filePath);

  QMenu* pmnQuestion;
  QAction* mnuReview;

  bool IsOn() const;
  // The learner the drill asks for, Windows-1252; empty while review is off.
  const std::string& Learner() const { return Name; }
  // Review as the options file has it; on, the learner is asked for once the events in hand are done.
  void Restore(bool on);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void mnuReviewClick(QObject* Sender);
  // Asks who drills and hands the cycle that learner's boxes; cancelled, review stays off.
  void TurnOn();
  void PopupAt(QMenu* menu, const QPoint& global, bool byKeyboard);
  // Where a menu opened from the keyboard stands: below the control that has the focus.
  QPoint KeyboardPoint() const;
  // Whether a press of the mouse's right button at a point of the window's client opens the menu.
  bool OpensAt(const QPoint& clientPoint) const;
  TQuestionCycle::TStoredBoxes StoredBoxes(const std::string& learner) const;
  std::string LastStoredName() const;

  Ui::TfrmMain& Form;
  QWidget* Window;
  TQuestionCycle& Cycle;
  std::function<std::string(const char*)> FilePath;
  std::string Name;
};
