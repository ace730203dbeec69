// The export of the results from the results view's menu, answered through Qt's save dialog: the
// whole file as CSV, and nothing written when the learner cancels or the write fails.

#include "StoredRunsFixture.h"

#include "platform/application/AnsiText.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QSaveFile>
#include <QTimer>

namespace {

class Export : public StoredRunsFixture {
protected:
  // Opens the menu on the first row from the keyboard and chooses Export results...
  void ChooseExport() {
    GoToRow(0);
    QTest::keyClick(Form->LV, Qt::Key_Menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isVisible(); }, Patience));
    // Down past the learner's items.
    for (int item = 0; item < Menu()->actions().size() && Menu()->activeAction() != Form->mnuExport; ++item) {
      QTest::keyClick(Menu(), Qt::Key_Down);
    }
    ASSERT_EQ(Menu()->activeAction(), Form->mnuExport);
    QTest::keyClick(Menu(), Qt::Key_Return);
  }

  // Types the file's path into the save dialog's name box and presses Enter.
  static TAnswer SaveAs(const QString& path) {
    return [path](QWidget* dialog) {
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!qobject_cast<QFileDialog*>(dialog) || !name) {
        ADD_FAILURE() << "not the save dialog: " << dialog->windowTitle().toStdString();
        dialog->close();
        return;
      }
      name->setFocus();
      name->setText(path);
      // Pressed once this answer is done, so that the next answer can see a question Enter raises.
      QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
    };
  }
};

TEST_F(Export, TheSaveDialogWritesTheWholeResultsFileAsCsv) {
  Store({{"J\xFC"
          "rgen",
          9, 10, 45000.5},
         {"\x80uro", 1, 32, 45001.25},
         {"=2+2", 0, 0, std::nan("")},
         {"a\tb\x81", 1, 2, 45000.5}});
  OpenResults();
  const QString csv = Folder.filePath(QStringLiteral("out.csv"));
  {
    const TModalAnswers answers({SaveAs(csv)});
    ChooseExport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers[0].Shown && QFile::exists(csv); }, Patience));
    EXPECT_EQ(answers[0].Caption, "Export results");
  }
  const QByteArray expected = "Date,Name,Correct,Attempted,Percent\r\n"
                              "2023-03-15 12:00:00,J\xC3\xBCrgen,9,10,90.00\r\n"
                              "2023-03-16 06:00:00,\xE2\x82\xACuro,1,32,3.13\r\n"
                              ",'=2+2,0,0,\r\n"
                              // A tab, and a byte Windows-1252 leaves undefined, as U+FFFD.
                              "2023-03-15 12:00:00,a\xEF\xBF\xBD"
                              "b\xEF\xBF\xBD,1,2,50.00\r\n";
  EXPECT_EQ(ReadDataFile("out.csv"), expected);
  // The table of the names' conversion is the one the view shows names with.
  const std::array<std::string, 256> utf8 = platform::Utf8OfAnsi();
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(QString::fromStdString(utf8[static_cast<std::size_t>(byte)]),
              platform::FromAnsi(std::string(1, static_cast<char>(byte))))
        << byte;
  }

  // Again over the same file: the dialog asks first, and Yes replaces it.
  Store({{"Ada", 20, 20, 45000.5}});
  {
    const TModalAnswers answers({SaveAs(csv), TModalAnswers::PressKey(Qt::Key_Y)});
    ChooseExport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers[1].Shown && !QApplication::activeModalWidget(); }, Patience))
        << answers[0].Shown << " " << answers[1].Caption.toStdString() << " " << answers[1].Text.toStdString();
  }
  EXPECT_EQ(ReadDataFile("out.csv"), "Date,Name,Correct,Attempted,Percent\r\n2023-03-15 12:00:00,Ada,20,20,100.00\r\n");
}

TEST_F(Export, ACancelledOrFailedExportWritesNothing) {
  Store({{"Ada", 9, 10, 45000.5}});
  OpenResults();
  {
    const TModalAnswer cancel(TModalAnswer::PressKey(Qt::Key_Escape));
    ChooseExport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancel->Shown && !QApplication::activeModalWidget(); }, Patience));
  }
  // A results file damaged since it was listed: its error, and no file.
  Store({{"Ada", 9, 10, 45000.5}}, "tail");
  const QString csv = Folder.filePath(QStringLiteral("out.csv"));
  {
    const TModalAnswers answers({SaveAs(csv), TModalAnswers::PressKey(Qt::Key_Return)});
    ChooseExport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers[1].Shown && !QApplication::activeModalWidget(); }, Patience));
    EXPECT_EQ(answers[1].Text, "Read beyond end of file.");
  }
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"results.dat"});
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
