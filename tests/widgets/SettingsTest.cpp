// The options file seen from the main window: stored options applied at show through each control,
// written back at every close request, and a close whose options cannot be written.

#include "MainWindowFixture.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// These tests put a data folder into a chosen state, show the main window, read its controls, and
// in the tests that close it compare tarvin.ini byte for byte. The folder must be ready before
// Show, because the options are read from it then. Answers to modal dialogs must be in place
// before close(), which returns only once its dialogs are gone. A save happens whether the quit
// question is answered Yes or No, so a test can answer No, keep the window and still check the
// file.
class Settings : public MainWindowFixture {};

// The key order matters: keys missing from a stored file are appended in this same order.
const char* const DesignedOptions = "[Options]\nTest Type=1\nQn Type=1\nTarvin=1\nFlash=1\nFlash Interval=300\n";

TEST_F(Settings, FirstCloseWritesTheDesignedOptionsEvenWhenTheLearnerStays) {
  Show(Hydrogen);
  EXPECT_EQ(Form->radTest->ItemIndex(), 1);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 1);
  const TModalAnswer no(TModalAnswer::Click(QStringLiteral("&No")));
  EXPECT_FALSE(Window->close());
  EXPECT_EQ(ReadDataFile("tarvin.ini"), DesignedOptions);
}

// Stored is the file before the window shows, Saved its exact bytes after the close, and the
// fields between are what the controls must hold. The cases fill the fields by position, so their
// order cannot change alone.
struct TStoredCase {
  const char* Stored;
  int TestType;
  int QnType;
  bool Tarvin;
  bool Flash;
  int Interval;
  // Empty in the cases that end at the designed 300; otherwise seconds with two decimals, so 450
  // reads 0.45 s.
  const char* Hint;
  const char* Saved;
};

class StoredOptions : public MainWindowFixture, public ::testing::WithParamInterface<TStoredCase> {};

// Names run from File0 to File5 by position, so a case inserted in the middle renames those after
// it.
std::string CaseName(const ::testing::TestParamInfo<TStoredCase>& info) { return "File" + std::to_string(info.index); }

TEST_P(StoredOptions, AreAppliedAtShowAndWrittenBackAsTheControlsHoldThem) {
  const TStoredCase& c = GetParam();
  WriteDataFile("tarvin.ini", c.Stored);
  Show(Hydrogen);
  EXPECT_EQ(Form->radTest->ItemIndex(), c.TestType);
  EXPECT_EQ(Form->radQnType->ItemIndex(), c.QnType);
  EXPECT_EQ(Form->imgTarvin->isVisible(), c.Tarvin);
  EXPECT_EQ(Form->chkFlash->Checked(), c.Flash);
  // The timer takes its interval at show but does not run yet, even where Flash is checked.
  EXPECT_FALSE(Form->tmrFlash->isActive());
  EXPECT_EQ(Form->trkFlash->value(), c.Interval);
  EXPECT_EQ(Form->tmrFlash->interval(), c.Interval);
  EXPECT_EQ(platform::HintOf(Form->trkFlash), c.Hint);
  EXPECT_EQ(Focus(), Form->btnNext);
  const TModalAnswer no(TModalAnswer::Click(QStringLiteral("&No")));
  EXPECT_FALSE(Window->close());
  EXPECT_EQ(ReadDataFile("tarvin.ini"), c.Saved);
}

// Intervals are held within 100 to 800: 50 becomes 100 and 5000 becomes 800. An index of -5
// becomes -1, no selection. Both 0x2 and $2 read as 2, while 2abc is no number and gives the
// designed 1. Tarvin=2 and Tarvin=-1 count as true and are saved as 1. Keys already in the file
// keep their place but take the designed spelling, and the section header stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredOptions,
    ::testing::Values(TStoredCase{"[Options]\nTest Type=0\nQn Type=2\nTarvin=0\nFlash=0\nFlash Interval=450\n", 0, 2,
                                  false, false, 450, "Flash Interval: 0.45 s",
                                  "[Options]\nTest Type=0\nQn Type=2\nTarvin=0\nFlash=0\nFlash Interval=450\n"},
                      TStoredCase{"[Options]\nTest Type=7\nQn Type=-5\nFlash Interval=50\n", 1, -1, true, true, 100,
                                  "Flash Interval: 0.10 s",
                                  "[Options]\nTest Type=1\nQn Type=-1\nFlash Interval=100\nTarvin=1\nFlash=1\n"},
                      TStoredCase{"[options]\nqn type = 0x2\nFLASH INTERVAL=5000\nTarvin=2\n", 1, 2, true, true, 800,
                                  "Flash Interval: 0.80 s",
                                  "[options]\nQn Type=2\nFlash Interval=800\nTarvin=1\nTest Type=1\nFlash=1\n"},
                      TStoredCase{"[Options]\nQn Type=$2\nTarvin=-1\nFlash Interval=500\n", 1, 2, true, true, 500,
                                  "Flash Interval: 0.50 s",
                                  "[Options]\nQn Type=2\nTarvin=1\nFlash Interval=500\nTest Type=1\nFlash=1\n"},
                      TStoredCase{"[Options]\nQn Type=2abc\nTarvin=yes\nFlash Interval=300\n", 1, 1, true, true, 300,
                                  "", "[Options]\nQn Type=1\nTarvin=1\nFlash Interval=300\nTest Type=1\nFlash=1\n"},
                      TStoredCase{"[Options]\nTest Type=-5\nQn Type=0\n", -1, 0, true, true, 300, "",
                                  "[Options]\nTest Type=-1\nQn Type=0\nTarvin=1\nFlash=1\nFlash Interval=300\n"}),
    CaseName);

TEST_F(Settings, HandEditedFileKeepsEverythingElse) {
  WriteDataFile("tarvin.ini", "; my settings\r\n[Window]\r\nX=1\r\n\r\n[Options]\r\nflash interval = 450 \r\n");
  Show(Hydrogen);
  EXPECT_EQ(Form->tmrFlash->interval(), 450);
  const TModalAnswer yes(TModalAnswer::Click(QStringLiteral("&Yes")));
  EXPECT_TRUE(Window->close());
  // The comment, the foreign section and the blank line survive, and the appended keys take the
  // CRLF line ends of the file.
  EXPECT_EQ(ReadDataFile("tarvin.ini"), "; my settings\r\n[Window]\r\nX=1\r\n\r\n[Options]\r\nFlash Interval=450\r\n"
                                        "Test Type=1\r\nQn Type=1\r\nTarvin=1\r\nFlash=1\r\n");
}

TEST_F(Settings, NoTestKindAsksWithoutAWord) {
  WriteDataFile("tarvin.ini", "[Options]\nTest Type=-1\n");
  Show(Hydrogen);
  EXPECT_TRUE(Form->cboESymbol->isHidden());
  EXPECT_TRUE(Form->cboEName->isHidden());
  // Two spaces stand together because the word between them is empty when no test kind is
  // selected.
  EXPECT_EQ(Form->lblQn->text(), "Select the  of the element");
  EXPECT_EQ(Form->lblQnElement->text(), "");
}

TEST_F(Settings, FilesThatAreNoRegularFilesGiveTheDefaultsAtOnceAndAClosableWindow) {
  // Opening a FIFO that has no writer blocks, and /dev/zero never ends, so a plain read of either
  // file would hang the window.
  ASSERT_EQ(::mkfifo(QFile::encodeName(DataFile("tarvin.ini")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), DataFile("results.dat")));
  Show(Hydrogen);
  EXPECT_EQ(Form->radTest->ItemIndex(), 1);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 1);
  EXPECT_TRUE(Form->imgTarvin->isVisible());
  EXPECT_EQ(Form->trkFlash->value(), 300);
  QTest::mouseClick(Form->btnResults, Qt::LeftButton);
  EXPECT_TRUE(Form->LV->isVisible());
  EXPECT_EQ(Window->ResultRows().rowCount(), 0);

  // Answers are used in order: the quit question first, then the error message, whose text is
  // dialogs[1].
  const TModalAnswers dialogs({TModalAnswers::Click(QStringLiteral("&Yes")), TModalAnswers::PressKey(Qt::Key_Return)});
  EXPECT_TRUE(Window->close());
  EXPECT_EQ(dialogs[1].Text,
            QStringLiteral("Unable to write to %1.").arg(QDir::toNativeSeparators(DataFile("tarvin.ini"))));
  // The failed save must not replace the FIFO with a regular file.
  EXPECT_TRUE(QFileInfo(DataFile("tarvin.ini")).exists() && !QFileInfo(DataFile("tarvin.ini")).isFile());
  // QDir::System is needed to list the FIFO; the exact list also shows that no temporary file
  // stays behind.
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList({"results.dat", "tarvin.ini"}));
}

TEST_F(Settings, AReadOnlyPortableCopyStartsWithTheOptionsBesideIt) {
  const QTemporaryDir portable;
  ASSERT_TRUE(portable.isValid());
  const QByteArray beside = "[Options]\nTest Type=0\nQn Type=2\nTarvin=0\n";
  {
    // The inner block closes the file, so its bytes are on disk before the window reads them.
    QFile file(portable.filePath(QStringLiteral("tarvin.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(beside);
  }
  // The data folder holds no options yet: those beside the program hold until its first save.
  MakeWindow(Folder.path() + QLatin1Char('/'), portable.path());
  Show(Hydrogen);
  EXPECT_EQ(Form->radTest->ItemIndex(), 0);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 2);
  EXPECT_FALSE(Form->imgTarvin->isVisible());
  const TModalAnswer yes(TModalAnswer::Click(QStringLiteral("&Yes")));
  EXPECT_TRUE(Window->close());
  EXPECT_EQ(ReadDataFile("tarvin.ini"), "[Options]\nTest Type=0\nQn Type=2\nTarvin=0\nFlash=1\nFlash Interval=300\n");
  // The save went to the data folder, so the copy beside the program must be unchanged.
  QFile file(portable.filePath(QStringLiteral("tarvin.ini")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), beside);
}

TEST_F(Settings, UnwritableOptionsNeverKeepALearnerFromQuitting) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "runs as an ordinary user: root ignores permission bits";
  }
  WriteDataFile("tarvin.ini", "[Options]\nTest Type=0\n");
  // Only the folder loses its write permission, not the file, so the save fails because it cannot
  // create an entry there.
  ASSERT_TRUE(QFile::setPermissions(Folder.path(), QFile::ReadOwner | QFile::ExeOwner));
  Show(Hydrogen);
  const QString expected =
      QStringLiteral("Unable to write to %1.").arg(QDir::toNativeSeparators(DataFile("tarvin.ini")));
  {
    // Staying: the error is told, and the window stays.
    const TModalAnswers dialogs({TModalAnswers::Click(QStringLiteral("&No")), TModalAnswers::PressKey(Qt::Key_Return)});
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(dialogs[1].Text, expected);
    EXPECT_EQ(dialogs[1].Icon, QMessageBox::Critical);
  }
  {
    // Quitting: the error is told, and the window closes all the same.
    const TModalAnswers dialogs(
        {TModalAnswers::Click(QStringLiteral("&Yes")), TModalAnswers::PressKey(Qt::Key_Return)});
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(dialogs[1].Text, expected);
  }
  // Two failed saves leave the old content whole, not truncated.
  EXPECT_EQ(ReadDataFile("tarvin.ini"), "[Options]\nTest Type=0\n");
  // An ordinary user cannot delete entries from a folder without write permission, so it is given
  // back for the cleanup.
  QFile::setPermissions(Folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
