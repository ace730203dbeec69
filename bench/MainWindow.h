#pragma once
// The main window as the benchmarks drive it: made over the program's files in a folder, and reached
// by its controls' names, as the tools a learner brings reach them.

#include "files/ProgramFiles.h"
#include "platform/controls/ListView.h"
#include "windows/QuizU.h"
#include "windows/ResultsModel.h"

#include <QAction>
#include <QString>
#include <QToolButton>

#include <stdexcept>
#include <string>

namespace bench {

class TMainWindow final {
public:
  // folder ends with a separator.
  explicit TMainWindow(const QString& folder)
      : Files(folder), Window(Files), btnResults(Named<QToolButton>("btnResults")), LV(Named<platform::ListView>("LV")),
        mnuProgress(Named<QAction>("mnuProgress")), mnuElements(Named<QAction>("mnuElements")) {}

private:
  files::TProgramFiles Files;

public:
  TfrmMain Window;
  QToolButton* const btnResults;
  platform::ListView* const LV;
  QAction* const mnuProgress;
  QAction* const mnuElements;

private:
  template <class T> T* Named(const char* name) const {
    T* found = Window.findChild<T*>(QLatin1String(name));
    if (!found) {
      throw std::logic_error(std::string("the main window has no ") + name);
    }
    return found;
  }
};

} // namespace bench
