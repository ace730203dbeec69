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

#include "ElementsU.h"
#include "ProgressU.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <string>

class QAction;
class QMenu;
class TResultsModel;

namespace platform {
class ListView;
}

class TResultsMenu final : public QObject {
  Q_OBJECT
public:
  // filePath gives the path of the program's file of a name, in the file system's encoding, at each use.
  TResultsMenu(QWidget* owner, platform::ListView* view, const TResultsModel* rows,
               std::function<std::string(const char* name)> filePath);

  QMenu* pmnResults;
  QAction* mnuProgress;
  QAction* mnuElements;
  QAction* mnuExport;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void mnuProgressClick(QObject* Sender);
  void mnuElementsClick(QObject* Sender);
  void mnuExportClick(QObject* Sender);
  // Names the learner's items after the current row, and offers them only for a stored run with a name.
  void ShowCurrentRow();
  bool HasLearner(int row) const;
  // Opens the menu at a point of the view's viewport; a keyboard opening starts on its first item.
  void PopupAt(const QPoint& at, bool byKeyboard);
  void PopupAtCurrentRow();

  QWidget* Owner;
  platform::ListView* View;
  const TResultsModel* Rows;
  std::function<std::string(const char* name)> FilePath;
  // One window for each learner, by the name as it matches.
  std::map<std::string, QPointer<TfrmProgress>> Windows;
  std::map<std::string, QPointer<TfrmElements>> ElementWindows;
  // Where the last export went, for the next one to start from.
  QString LastExport;
};
