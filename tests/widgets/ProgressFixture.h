#pragma once
// The main window with stored runs, for the tests of a learner's progress and of the export: runs a
// day apart, the results opened from the keyboard, the menu on a row, and the progress windows.

#include "MainWindowFixture.h"

#include "windows/ProgressU.h"
#include "windows/ResultsMenu.h"

#include <QAccessible>
#include <QDate>
#include <QLocale>
#include <QMenu>

#include <cstdint>
#include <string>
#include <vector>

// How long any one condition may take on a loaded machine; a compositor grants the focus a moment
// after a window shows.
constexpr int Patience = 20000;

// 45000 is 15 March 2023; each run a day after the one before, at noon.
inline std::vector<storage::TResultRec> DailyRuns(const std::string& name, const std::vector<int>& correctOfTwenty,
                                                  double firstDay = 45000) {
  std::vector<storage::TResultRec> runs;
  for (std::size_t i = 0; i < correctOfTwenty.size(); ++i) {
    runs.push_back({name, static_cast<std::uint16_t>(correctOfTwenty[i]), 20, firstDay + static_cast<double>(i) + 0.5});
  }
  return runs;
}

inline std::vector<storage::TResultRec> operator+(std::vector<storage::TResultRec> first,
                                                  const std::vector<storage::TResultRec>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline QString DayText(int year, int month, int day) {
  return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
}

class Progress : public MainWindow {
protected:
  // Shows the main window active and opens the results from the keyboard, into the list.
  void OpenResults() {
    Show(Hydrogen);
    ASSERT_TRUE(WaitForActiveWindow(Window.get()));
    QTest::keyClick(Window.get(), Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->LV->isVisible() && Form->LV->hasFocus(); }, Patience));
  }

  // Moves the current row of the list to row, from the keyboard.
  void GoToRow(int row) {
    QTest::keyClick(Form->LV, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < row; ++i) {
      QTest::keyClick(Form->LV, Qt::Key_Down);
    }
    ASSERT_EQ(Form->LV->currentIndex().row(), row);
  }

  QMenu* Menu() const { return Form->pmnResults; }

  // The windows of a kind on show: progress windows unless told.
  template <class TWindow = TfrmProgress> static QList<TWindow*> Windows() {
    QList<TWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<TWindow*>(widget); window && window->isVisible()) {
        windows << window;
      }
    }
    return windows;
  }

  // The one window of the kind on show, once it is.
  template <class TWindow = TfrmProgress> static TWindow* WaitForWindow() {
    TWindow* shown = nullptr;
    const bool one = QTest::qWaitFor(
        [&] {
          const QList<TWindow*> windows = Windows<TWindow>();
          shown = windows.size() == 1 ? windows.front() : nullptr;
          return shown != nullptr;
        },
        Patience);
    return one ? shown : nullptr;
  }

  static QAccessibleInterface* Reader(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
};
