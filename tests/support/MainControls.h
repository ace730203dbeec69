#pragma once
// The main window's controls, found as the tools a learner brings find them: by the names the window
// gives them. The window keeps its form to itself, so a test reaches a control by its name, and a name
// gone missing stops the test at once rather than leaving a null control to fail on later.

#include "platform/controls/ComboBox.h"
#include "platform/controls/DxfCheckBox.h"
#include "platform/controls/DxfGroupBox.h"
#include "platform/controls/ListView.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/StatusBar.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>
#include <string>

// The window's object of that type and name; throws where it has none.
template <class T> T* Named(const QObject& window, const char* name) {
  T* found = window.findChild<T*>(QLatin1String(name));
  if (!found) {
    throw std::logic_error(std::string("the window has no ") + name);
  }
  return found;
}

struct TMainControls {
  explicit TMainControls(const QObject& window)
      : Client(Named<QWidget>(window, "Client")), radTest(Named<platform::RadioGroup>(window, "radTest")),
        radQnType(Named<platform::RadioGroup>(window, "radQnType")), pnlMain(Named<QFrame>(window, "pnlMain")),
        imgTarvin(Named<QLabel>(window, "imgTarvin")), lblQn(Named<QLabel>(window, "lblQn")),
        lblQnElement(Named<QLabel>(window, "lblQnElement")), lblAnswer(Named<QLabel>(window, "lblAnswer")),
        imgTick(Named<QLabel>(window, "imgTick")), cboEName(Named<platform::ComboBox>(window, "cboEName")),
        cboESymbol(Named<platform::ComboBox>(window, "cboESymbol")),
        txtResponse(Named<QLineEdit>(window, "txtResponse")),
        grpChoices(Named<platform::DxfGroupBox>(window, "grpChoices")),
        chkA(Named<platform::DxfCheckBox>(window, "chkA")), chkB(Named<platform::DxfCheckBox>(window, "chkB")),
        chkC(Named<platform::DxfCheckBox>(window, "chkC")), chkD(Named<platform::DxfCheckBox>(window, "chkD")),
        chkE(Named<platform::DxfCheckBox>(window, "chkE")), btnNext(Named<QPushButton>(window, "btnNext")),
        Panel1(Named<QFrame>(window, "Panel1")), chkTarvin(Named<platform::DxfCheckBox>(window, "chkTarvin")),
        chkFlash(Named<platform::DxfCheckBox>(window, "chkFlash")), trkFlash(Named<QSlider>(window, "trkFlash")),
        btnResults(Named<QToolButton>(window, "btnResults")), btnInfo(Named<QToolButton>(window, "btnInfo")),
        LV(Named<platform::ListView>(window, "LV")), sBar(Named<platform::StatusBar>(window, "sBar")),
        tmrFlash(Named<QTimer>(window, "tmrFlash")), pmnQuestion(Named<QMenu>(window, "pmnQuestion")),
        mnuReview(Named<QAction>(window, "mnuReview")), pmnResults(Named<QMenu>(window, "pmnResults")),
        mnuProgress(Named<QAction>(window, "mnuProgress")), mnuElements(Named<QAction>(window, "mnuElements")),
        mnuExport(Named<QAction>(window, "mnuExport")), mnuClass(Named<QAction>(window, "mnuClass")) {}

  QWidget* Client;
  platform::RadioGroup* radTest;
  platform::RadioGroup* radQnType;
  QFrame* pnlMain;
  QLabel* imgTarvin;
  QLabel* lblQn;
  QLabel* lblQnElement;
  QLabel* lblAnswer;
  QLabel* imgTick;
  platform::ComboBox* cboEName;
  platform::ComboBox* cboESymbol;
  QLineEdit* txtResponse;
  platform::DxfGroupBox* grpChoices;
  platform::DxfCheckBox* chkA;
  platform::DxfCheckBox* chkB;
  platform::DxfCheckBox* chkC;
  platform::DxfCheckBox* chkD;
  platform::DxfCheckBox* chkE;
  QPushButton* btnNext;
  QFrame* Panel1;
  platform::DxfCheckBox* chkTarvin;
  platform::DxfCheckBox* chkFlash;
  QSlider* trkFlash;
  QToolButton* btnResults;
  QToolButton* btnInfo;
  platform::ListView* LV;
  platform::StatusBar* sBar;
  QTimer* tmrFlash;
  // The question panel's menu and its item.
  QMenu* pmnQuestion;
  QAction* mnuReview;
  // The results view's menu and its items.
  QMenu* pmnResults;
  QAction* mnuProgress;
  QAction* mnuElements;
  QAction* mnuExport;
  QAction* mnuClass;
};
