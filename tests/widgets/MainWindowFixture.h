#pragma once
// The main window under test: a fresh window per test with scripted draws and its files in a folder
// of its own, and the learner's moves that the tests repeat.

#include "support/ActiveWindow.h"
#include "support/MainControls.h"
#include "support/ModalAnswer.h"
#include "support/QtPrinting.h"
#include "support/ScriptedRandom.h"

#include "files/ProgramFiles.h"
#include "platform/application/Application.h"
#include "storage/ResultsFile.h"
#include "windows/QuizU.h"
#include "windows/ResultsModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Scripted element draws: index - 1 of the table.
constexpr int Hydrogen = 0;
constexpr int Helium = 1;
constexpr int Lithium = 2;

inline QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) {
    items << list->itemText(i);
  }
  return items;
}

class MainWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    MakeWindow(Folder.path() + QLatin1Char('/'));
  }

  // A fresh window, not yet shown, whose files are in folder; executableFolder stands for the
  // program's own folder, where a read-only portable copy finds its starting options.
  void MakeWindow(const QString& folder, const QString& executableFolder = {}) {
    Form.reset();
    Window.reset();
    Files = std::make_unique<files::TProgramFiles>(folder, executableFolder);
    auto random = std::make_unique<TScriptedRandom>();
    Random = random.get();
    Window = std::make_unique<TfrmMain>(*Files, std::move(random));
    Form = std::make_unique<TMainControls>(*Window);
  }

  void Show(int firstElement) {
    Random->Push({firstElement});
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    ASSERT_TRUE(WaitForActiveWindow(Window.get()));
  }

  QString DataFile(const char* name) const { return Folder.filePath(QLatin1String(name)); }
  void WriteDataFile(const char* name, const QByteArray& bytes) const {
    QFile file(DataFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // The records as the results file, followed by tail.
  void Store(const std::vector<storage::TResultRec>& records, const QByteArray& tail = {}) const {
    QByteArray bytes;
    for (const storage::TResultRec& record : records) {
      const storage::TResultBytes encoded = storage::EncodeResult(record);
      bytes.append(reinterpret_cast<const char*>(encoded.data()), static_cast<qsizetype>(encoded.size()));
    }
    WriteDataFile("results.dat", bytes + tail);
  }
  QByteArray ReadDataFile(const char* name) const {
    QFile file(DataFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QString Score() const { return Form->sBar->PanelText(0); }
  QString HintLine() const { return Form->sBar->PanelText(1); }
  QWidget* Focus() const { return Window->focusWidget(); }
  const quiz::TQuizState& Quiz() const { return Window->QuizState(); }

  // Opens the list, moves to the item and takes it with Enter, as the learner picks.
  void Pick(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->showPopup();
    QAbstractItemView* view = list->view();
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
  }

  void ChooseQuestionType(int type, std::initializer_list<int> draws) {
    Random->Push(draws);
    QTest::mouseClick(Form->radQnType->Button(type), Qt::LeftButton);
  }

  void Next(std::initializer_list<int> draws) {
    Random->Push(draws);
    QTest::mouseClick(Form->btnNext, Qt::LeftButton);
  }

  // The learner types into the focused control and presses Enter.
  void TypeAndEnter(const QString& text) {
    QTest::keyClicks(Focus(), text);
    QTest::keyClick(Focus(), Qt::Key_Return);
  }

  // Answers `count` drop-down questions, every one right, leaving the last answer on show.
  void AnswerRight(int count) {
    for (int answer = 0; answer < count; ++answer) {
      if (answer > 0) {
        Next({answer % 2 == 1 ? Hydrogen : Helium});
      }
      Pick(Form->cboESymbol, QString::fromStdString(Quiz().CorrectAnswer));
    }
  }

  QTemporaryDir Folder;
  TScriptedRandom* Random = nullptr;
  std::unique_ptr<files::TProgramFiles> Files;
  std::unique_ptr<TfrmMain> Window;
  // The window's controls by their names.
  std::unique_ptr<TMainControls> Form;
};
