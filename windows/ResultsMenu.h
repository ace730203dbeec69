#pragma once
// The results view's menu: "Progress of NAME" and "Elements of NAME" for the learner of a row, and
// "Export results...". It opens on a row under the mouse's right button, and at the current row on
// the Menu key or Shift+F10; Ctrl+P opens the current row's progress without it, Ctrl+E its elements.
// The progress of a name shows every stored run of that name, read afresh from the results file; its
// elements every stored answer of that name, read afresh from the answers file beside it. The run in
// progress is no stored run, and a run stored without a name (or with blanks alone) is nobody's in
// particular, so their rows offer neither. The export writes the whole results file as CSV to a file
// chosen in a save dialog. Nothing here changes the view or the main window: a learner who never
// opens the menu sees them as before.

#include "ClassU.h"
#include "ElementsU.h"
#include "ProgressU.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <string>

class QAction;
class QMenu;
class TResultsModel;

namespace files {
class TProgramFiles;
}

namespace platform {
class ListView;
}

class TResultsMenu final : public QObject {
  Q_OBJECT
public:
  // The menu of view's rows, whose stored runs and answers come from files; its windows are owner's.
  TResultsMenu(QWidget* owner, platform::ListView* view, const TResultsModel* rows, const files::TProgramFiles& files);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void mnuProgressClick();
  void mnuElementsClick();
  void mnuExportClick();
  void mnuClassClick();
  // Names the learner's items after the current row, and offers them only for a stored run with a name.
  void ShowCurrentRow();
  bool HasLearner(int row) const;
  // Opens the menu at a point of the view's viewport; a keyboard opening starts on its first item.
  void PopupAt(const QPoint& at, bool byKeyboard);
  void PopupAtCurrentRow();

  QMenu* pmnResults;
  QAction* mnuProgress;
  QAction* mnuElements;
  QAction* mnuExport;
  QAction* mnuClass;
  QWidget* Owner;
  platform::ListView* View;
  const TResultsModel* Rows;
  const files::TProgramFiles& Files;
  // One window for each learner, by the name as it matches.
  std::map<std::string, QPointer<TfrmProgress>> Windows;
  std::map<std::string, QPointer<TfrmElements>> ElementWindows;
  QPointer<TfrmClass> ClassWindow;
  // Where the last export went, for the next one to start from.
  QString LastExport;
};
