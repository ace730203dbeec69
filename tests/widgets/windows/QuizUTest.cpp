// The main window as a form: how it starts, its pictures, its layout as it is resized, the keyboard
// order and keys of its controls, the flash interval's track bar and the hint line, the options read as
// it shows and written at every close request, the close request with its confirmation, and the
// result and answers it stores as it closes.

#include "MainWindowFixture.h"
#include "Screenshots.h"
#include "StoredResults.h"

#include "resources/PictureNames.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class QuizU : public MainWindowFixture {};

TEST_F(QuizU, StartsWithTheDesignedOptionsAndAQuestion) {
  Show(Lithium);
  EXPECT_EQ(Window->windowTitle(), "Element Tarvin");
  EXPECT_EQ(Form->radTest->ItemIndex(), 1);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 1);
  EXPECT_TRUE(Form->cboESymbol->isVisible());
  EXPECT_TRUE(Form->cboESymbol->isEnabled());
  // No pick yet: a combo box with index -1 shows an empty text, so the learner is not handed an
  // answer.
  EXPECT_EQ(Form->cboESymbol->currentIndex(), -1);
  EXPECT_EQ(Form->cboESymbol->currentText(), "");
  // The casts give the braced list one element type; with pointers to different widget classes the
  // loop could not deduce it.
  for (QWidget* hidden : {static_cast<QWidget*>(Form->cboEName), static_cast<QWidget*>(Form->txtResponse),
                          static_cast<QWidget*>(Form->grpChoices), static_cast<QWidget*>(Form->LV),
                          static_cast<QWidget*>(Form->imgTick), static_cast<QWidget*>(Form->lblAnswer)}) {
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  }
  EXPECT_EQ(Form->lblQnElement->text(), "Lithium");
  // QRect::right() is left plus width minus one, so the added 1 gives the true edge: the element's
  // name must end at x 212 in its parent.
  EXPECT_EQ(Form->lblQnElement->geometry().right() + 1, 212);
  EXPECT_EQ(Form->lblQn->text(), "Select the symbol of the element");
  EXPECT_EQ(Focus(), Form->btnNext);
  // Drawn with its focus from the start, as after a Tab.
  QStyleOption drawn;
  // initFrom() copies the widget's state as a style sees it when painting. The focus rectangle
  // depends on the keyboard flag as well as on the focus, so both are checked.
  drawn.initFrom(Form->btnNext);
  EXPECT_TRUE(drawn.state.testFlag(QStyle::State_HasFocus));
  EXPECT_TRUE(drawn.state.testFlag(QStyle::State_KeyboardFocusChange));
  EXPECT_EQ(Score(), "None attempted");
  EXPECT_TRUE(Form->imgTarvin->isVisible());
  EXPECT_TRUE(Form->chkTarvin->Checked());
  EXPECT_TRUE(Form->chkFlash->Checked());
  EXPECT_EQ(Form->trkFlash->value(), 300);
  EXPECT_EQ(Form->tmrFlash->interval(), 300);
  EXPECT_FALSE(Form->tmrFlash->isActive());
  // The track bar has no hint until its value changes, though it already stands at 300.
  EXPECT_EQ(platform::HintOf(Form->trkFlash), "");
  // The starting size is also the smallest, so the window can grow but not shrink below this
  // layout.
  EXPECT_EQ(Window->minimumSize(), QSize(518, 329));
  EXPECT_EQ(Window->size(), QSize(518, 329));
}

TEST_F(QuizU, PictureFollowsTheTarvinBox) {
  Show(Helium);
  QTest::mouseClick(Form->chkTarvin, Qt::LeftButton);
  // The box starts checked, so the first click hides the picture and the second brings it back.
  EXPECT_FALSE(Form->imgTarvin->isVisible());
  QTest::mouseClick(Form->chkTarvin, Qt::LeftButton);
  EXPECT_TRUE(Form->imgTarvin->isVisible());
}

TEST_F(QuizU, PanelStaysCentredAndAnchorsFollowTheEdges) {
  Show(Helium);
  // Centred across the window's frame, and down between the radio groups' bottom edge (8 + 35 =
  // 43) and the top of Next. With Next at y 279 that is (43 + 279 - 217) / 2 = 52, the half
  // dropped by integer division; at 339 it is 82.
  const auto expectCentred = [this] {
    EXPECT_EQ(Form->pnlMain->size(), QSize(465, 217));
    EXPECT_EQ(Form->pnlMain->x(), (Window->frameGeometry().width() - 465) / 2);
    EXPECT_EQ(Form->pnlMain->y(), (8 + 35 + Form->btnNext->y() - 217) / 2);
  };
  expectCentred();
  EXPECT_EQ(Form->pnlMain->y(), 52);
  EXPECT_EQ(Form->btnNext->pos(), QPoint(395, 279));

  // Grows the window by 182 across (700 - 518) and 60 down (389 - 329); the expected positions
  // below are the designed ones plus these two amounts.
  Window->resize(700, 389);
  // Layout follows the resize event, so pending events are handled before any geometry is read.
  QApplication::processEvents();
  expectCentred();
  EXPECT_EQ(Form->pnlMain->y(), 82);
  // Next is tied to the bottom right corner, so it moves by both amounts and y goes from 279 to
  // 339.
  EXPECT_EQ(Form->btnNext->pos(), QPoint(395 + 182, 339));
  EXPECT_EQ(Form->radQnType->geometry(), QRect(198 + 182, 8, 313, 35));
  // The list is stretched both ways: it fills the new width and its height takes the whole 60.
  EXPECT_EQ(Form->LV->geometry(), QRect(0, 51, 700, 217 + 60));
  EXPECT_EQ(Form->Panel1->geometry(), QRect(0, 339, 377, 30));
  // Tied to the top left corner, so this group neither moves nor grows.
  EXPECT_EQ(Form->radTest->geometry(), QRect(8, 8, 185, 35));

  // A request below the minimum is raised to it, so the designed size comes back and the panel
  // must be centred again.
  Window->resize(100, 100);
  QApplication::processEvents();
  EXPECT_EQ(Window->size(), QSize(518, 329));
  expectCentred();
}

TEST_F(QuizU, KeyboardOrderRunsThroughTheControls) {
  Show(Helium);
  // Tab enters a radio group at its selected item; only the answer control on show is on the way.
  std::vector<QString> order;
  // Only a fixed point on the ring: this button is not the selected one, so it is walked past and
  // does not appear in the expected order.
  QWidget* const start = Form->radTest->Button(0);
  QWidget* at = start;
  // The focus chain is a closed ring of widgets, including hidden ones and ones Tab skips. The
  // body runs before the test, so the start is examined too and the walk ends after one full
  // round.
  do {
    if (at->isVisible() && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus)) {
      // Radio items are told apart by their group and caption, as in "radTest:Symbols"; other
      // controls go by their object name.
      const auto* item = qobject_cast<QRadioButton*>(at);
      order.push_back(item ? item->parentWidget()->objectName() + ':' + item->text() : at->objectName());
    }
    at = at->nextInFocusChain();
  } while (at != start);
  EXPECT_EQ(order, (std::vector<QString>{"radTest:Symbols", "radQnType:Drop Down", "cboESymbol", "btnNext", "chkTarvin",
                                         "chkFlash", "trkFlash"}));
}

TEST_F(QuizU, AltIOpensTheAboutBox) {
  ShowActive();
  EXPECT_EQ(KeyOf(Form->btnInfo), "Alt+I");
  // Set up before the key press, so that something is ready to close the modal box when it opens.
  const TModalAnswer answer(TModalAnswer::PressKey(Qt::Key_Escape));
  QTest::keyClick(Window.get(), Qt::Key_I, Qt::AltModifier);
  // Waits for both conditions: the box may have been seen and still be open, and the test must not
  // end while it is modal.
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer->Shown && !QApplication::activeModalWidget(); }, Patience));
  EXPECT_EQ(answer->Caption, "About...");
}

TEST_F(QuizU, InformationButtonOpensAFreshModalBoxEachTime) {
  Show(Hydrogen);
  QPointer<QWidget> first;
  for (int click = 0; click < 2; ++click) {
    // A QPointer turns null when its object is destroyed, which is how the check after the click
    // tells a freed box from one merely hidden. It is declared before the answer that captures it,
    // so it outlives the handler.
    QPointer<QWidget> shown;
    const TModalAnswer answer([&](QWidget* dialog) {
      shown = dialog;
      EXPECT_TRUE(dialog->isModal());
      QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    QTest::mouseClick(Form->btnInfo, Qt::LeftButton);
    EXPECT_EQ(answer->Caption, "About...");
    // Freed once it has closed.
    EXPECT_TRUE(shown.isNull());
  }
  // The main window goes on afterwards.
  Pick(Form->cboESymbol, "H");
  // The right pick counts as the first attempt, so opening the box twice left the question and the
  // score as they were.
  EXPECT_EQ(Score(), "1 / 1 = 100%");
}

TEST_F(QuizU, TrackBarSetsThePeriodAndItsHint) {
  Show(Helium);
  Form->trkFlash->setFocus();
  // From 300 the two keys together add 150, giving 450 ms, which the hint shows as 0.45 s.
  QTest::keyClick(Form->trkFlash, Qt::Key_PageUp);
  QTest::keyClick(Form->trkFlash, Qt::Key_Right);
  EXPECT_EQ(Form->trkFlash->value(), 450);
  EXPECT_EQ(Form->tmrFlash->interval(), 450);
  EXPECT_EQ(platform::HintOf(Form->trkFlash), "Flash Interval: 0.45 s");
  // 125 ms is 0.125 s, exactly halfway between two hundredths, and must be shown rounded up as
  // 0.13. Formatting that rounds halves to even would give 0.12.
  Form->trkFlash->setValue(125);
  EXPECT_EQ(Form->trkFlash->value(), 125);
  EXPECT_EQ(platform::HintOf(Form->trkFlash), "Flash Interval: 0.13 s");
  // Below the track bar's lowest value, so it is held at 100 and the timer and the hint follow the
  // held value, not the 50 asked for.
  Form->trkFlash->setValue(50);
  EXPECT_EQ(Form->tmrFlash->interval(), 100);
  EXPECT_EQ(platform::HintOf(Form->trkFlash), "Flash Interval: 0.10 s");
}

TEST_F(QuizU, HintLineFollowsTheMouse) {
  Show(Helium);
  // A right answer puts the tick and the answer label on show, so the table below can point at
  // them.
  Pick(Form->cboESymbol, "He");
  // Turns the flash off, since a blinking answer could be hidden just when the pointer reaches it.
  QTest::mouseClick(Form->chkFlash, Qt::LeftButton);
  const struct {
    QWidget* Under;
    const char* Hint;
  } cases[] = {
      {Form->radTest, "Ask Questions about Names or Symbols"},
      {Form->radTest->Button(0), "Ask Questions about Names or Symbols"},
      {Form->radQnType->Button(2), "Set the way questions are asked"},
      {Form->btnNext, "Next Question"},
      {Form->btnResults, "Results"},
      {Form->btnInfo, "Version and Contact Information"},
      {Form->chkTarvin, "Show or Hide the Tarvin graphic"},
      {Form->chkFlash, "Flash when the Correct Answer is chosen"},
      {Form->trkFlash, ""},
      {Form->lblAnswer, "Answer"},
      {Form->imgTick, "You got it Right!"},
      {Form->lblQn, ""},
      {Form->pnlMain, ""},
  };
  // A radio item shows its group's hint, and a control with no hint must clear the line rather
  // than leave the previous one. The score is read on each move because the hint must not replace
  // it.
  for (const auto& c : cases) {
    QTest::mouseMove(c.Under, QPoint(c.Under->width() / 2, c.Under->height() / 2));
    EXPECT_EQ(HintLine(), c.Hint) << c.Under->objectName().toStdString();
    EXPECT_EQ(Score(), "1 / 1 = 100%");
  }
  // The first change of value gives the track bar its hint, where the table above still expected
  // none.
  Form->trkFlash->setValue(500);
  QTest::mouseMove(Form->trkFlash, QPoint(3, 3));
  EXPECT_EQ(HintLine(), "Flash Interval: 0.50 s");
}

TEST_F(QuizU, HintLineIsReadAgainUnderAStillPointer) {
  Show(Helium);
  // A still pointer sends no move event, so the new hint comes a little later and has to be polled
  // for, up to five seconds.
  const auto hintBecomes = [this](const char* hint) {
    return QTest::qWaitFor([&] { return HintLine() == QLatin1String(hint); }, 5000);
  };
  // The keyboard answers and asks, so the pointer never moves.
  const auto nextByKeyboard = [this](int element) {
    // Queued before Return is pressed, because Next draws the new question's element from this
    // queue.
    Random->Push({element});
    Form->btnNext->setFocus();
    QTest::keyClick(Form->btnNext, Qt::Key_Return);
  };
  // The longest interval the track bar allows, so that each half of the blink lasts long enough
  // for the hint to be seen changing.
  Form->trkFlash->setValue(800);
  // The first part needs a steady tick and answer; the flash is switched on again for the blinking
  // part.
  Form->chkFlash->SetChecked(false);

  // Where the tick appears.
  QTest::mouseMove(Form->pnlMain, Form->imgTick->geometry().center());
  EXPECT_EQ(HintLine(), "");
  Pick(Form->cboESymbol, "He");
  EXPECT_TRUE(hintBecomes("You got it Right!"));
  nextByKeyboard(Hydrogen);
  EXPECT_TRUE(hintBecomes(""));
  // Helium is wrong for hydrogen, so no tick appears and the line must stay empty.
  Pick(Form->cboESymbol, "He");
  QCoreApplication::processEvents();
  EXPECT_EQ(HintLine(), "");

  // Over the blinking answer.
  nextByKeyboard(Helium);
  // The pointer is placed over the label's spot while it is still hidden, on the panel behind it;
  // the label then appears under a pointer that has not moved.
  QTest::mouseMove(Form->pnlMain, Form->lblAnswer->geometry().center());
  Form->chkFlash->SetChecked(true);
  Pick(Form->cboESymbol, "He");
  EXPECT_TRUE(hintBecomes("Answer"));
  // One whole blink is followed: the hint must go when the label hides and return when it shows
  // again.
  EXPECT_TRUE(QTest::qWaitFor([this] { return Form->lblAnswer->isHidden(); }, 5000));
  EXPECT_TRUE(hintBecomes(""));
  EXPECT_TRUE(QTest::qWaitFor([this] { return Form->lblAnswer->isVisible(); }, 5000));
  EXPECT_TRUE(hintBecomes("Answer"));

  // Over the results list when Next takes it away.
  Form->btnResults->click();
  ASSERT_TRUE(Form->LV->isVisible());
  // The table's viewport, not the table itself, receives the mouse over the rows.
  QTest::mouseMove(Form->LV->viewport(), QPoint(4, Form->LV->viewport()->height() / 2));
  EXPECT_EQ(HintLine(), "Click the Title to Sort");
  nextByKeyboard(Hydrogen);
  EXPECT_TRUE(hintBecomes(""));

  // Over the about box's OK button, which stands over the Next button, when the box closes.
  const TModalAnswer answer([this](QWidget* box) {
    auto* ok = box->findChild<QPushButton*>(QStringLiteral("btnOk"));
    ASSERT_NE(ok, nullptr);
    const QPoint next = Form->btnNext->mapToGlobal(Form->btnNext->rect().center());
    box->move(box->pos() + next - ok->mapToGlobal(ok->rect().center()));
    QTest::mouseMove(ok, ok->rect().center());
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
  });
  QTest::mouseClick(Form->btnInfo, Qt::LeftButton);
  EXPECT_TRUE(answer->Shown);
  EXPECT_TRUE(hintBecomes("Next Question"));
}

TEST_F(QuizU, ScreenPicturesAreCrisp) {
  Show(Helium);
  Pick(Form->cboESymbol, "He");
  ASSERT_TRUE(Form->imgTick->isVisible());
  // The panel's own colour is allowed too, as it shows wherever a picture is see-through.
  const QRgb face = Form->pnlMain->palette().color(QPalette::Window).rgb();
  const struct {
    QLabel* Label;
    const char* Path;
  } shown[] = {{Form->imgTarvin, pictures::Tarvin}, {Form->imgTick, pictures::Tick}};
  for (const auto& picture : shown) {
    const QImage shown = picture.Label->grab().toImage();
    // Smooth scaling or blended edges would create colours found in neither the picture nor the
    // panel; any such colour makes the result non-empty.
    EXPECT_EQ(Unexpected(ColoursOf(shown), PictureColours(QString::fromLatin1(picture.Path), {face})), "")
        << picture.Path;
  }
  KeepScreenshot(*Window, "main-window");
}

// The options file seen from the main window: stored options applied at show through each control,
// written back at every close request, and a close whose options cannot be written.

const char* const DesignedOptions = "[Options]\nTest Type=1\nQn Type=1\nTarvin=1\nFlash=1\nFlash Interval=300\n";

TEST_F(QuizU, FirstCloseWritesTheDesignedOptionsEvenWhenTheLearnerStays) {
  Show(Hydrogen);
  EXPECT_EQ(Form->radTest->ItemIndex(), 1);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 1);
  const TModalAnswer no(TModalAnswer::Click(QStringLiteral("&No")));
  // close() returns false when the window refuses the close event, here because the learner
  // answered No. The options must have been written by then all the same.
  EXPECT_FALSE(Window->close());
  EXPECT_EQ(ReadDataFile("tarvin.ini"), DesignedOptions);
}

// One options file and what becomes of it: the text before the window shows, the state its
// controls must then hold, and the text after a close request.
struct TStoredCase {
  const char* Stored;
  // The selected item of the radio group, or -1 for none selected; the same holds for the question
  // type.
  int TestType;
  int QnType;
  bool Tarvin;
  bool Flash;
  // In milliseconds, held between 100 and 800 whatever the file says.
  int Interval;
  // Empty while the interval is the default 300, even if the file states 300 outright, since only
  // a change of value sets the hint.
  const char* Hint;
  // Keys already in the file keep their places but take their standard spelling. Missing ones
  // follow in the order Test Type, Qn Type, Tarvin, Flash, Flash Interval.
  const char* Saved;
};

// What the test names say of a case: the options it ends with, never its pointers' bytes.
void PrintTo(const TStoredCase& c, std::ostream* out) {
  *out << "test " << c.TestType << ", question type " << c.QnType << ", interval " << c.Interval;
}

class StoredOptions : public MainWindowFixture, public ::testing::WithParamInterface<TStoredCase> {};

std::string StoredCaseName(const ::testing::TestParamInfo<TStoredCase>& info) {
  // GoogleTest allows only letters, digits and underscores in these names, so the case's index is
  // used: File0, File1 and so on.
  return "File" + std::to_string(info.index);
}

TEST_P(StoredOptions, AreAppliedAtShowAndWrittenBackAsTheControlsHoldThem) {
  const TStoredCase& c = GetParam();
  // Written before the window shows, because the options are read at that moment.
  WriteDataFile("tarvin.ini", c.Stored);
  Show(Hydrogen);
  EXPECT_EQ(Form->radTest->ItemIndex(), c.TestType);
  EXPECT_EQ(Form->radQnType->ItemIndex(), c.QnType);
  EXPECT_EQ(Form->imgTarvin->isVisible(), c.Tarvin);
  EXPECT_EQ(Form->chkFlash->Checked(), c.Flash);
  // Restoring the flash option and its interval must not set the timer going; there is no answer
  // to flash yet.
  EXPECT_FALSE(Form->tmrFlash->isActive());
  EXPECT_EQ(Form->trkFlash->value(), c.Interval);
  EXPECT_EQ(Form->tmrFlash->interval(), c.Interval);
  EXPECT_EQ(platform::HintOf(Form->trkFlash), c.Hint);
  EXPECT_EQ(Focus(), Form->btnNext);
  const TModalAnswer no(TModalAnswer::Click(QStringLiteral("&No")));
  EXPECT_FALSE(Window->close());
  // The file is compared byte for byte, so order, spelling and line ends count as well as the
  // values.
  EXPECT_EQ(ReadDataFile("tarvin.ini"), c.Saved);
}

// How odd values are read: a test type of 7 falls back to 1, while -5 becomes -1, none selected.
// 0x2 and $2 are both hexadecimal 2; 2abc and yes are no numbers and give the defaults. Any
// non-zero Tarvin is on and is saved as 1. Intervals of 50 and 5000 become 100 and 800. Section
// and key names match in any case.
INSTANTIATE_TEST_SUITE_P(
    QuizU, StoredOptions,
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
    StoredCaseName);

TEST_F(QuizU, HandEditedOptionsFileKeepsEverythingElse) {
  // A comment, a foreign section, Windows line ends and loose spacing around the value: everything
  // but the program's own keys must survive the save, and the added lines must end in CRLF like
  // the rest.
  WriteDataFile("tarvin.ini", "; my settings\r\n[Window]\r\nX=1\r\n\r\n[Options]\r\nflash interval = 450 \r\n");
  Show(Hydrogen);
  EXPECT_EQ(Form->tmrFlash->interval(), 450);
  const TModalAnswer yes(TModalAnswer::Click(QStringLiteral("&Yes")));
  EXPECT_TRUE(Window->close());
  EXPECT_EQ(ReadDataFile("tarvin.ini"), "; my settings\r\n[Window]\r\nX=1\r\n\r\n[Options]\r\nFlash Interval=450\r\n"
                                        "Test Type=1\r\nQn Type=1\r\nTarvin=1\r\nFlash=1\r\n");
}

TEST_F(QuizU, FilesThatAreNoRegularFilesGiveTheDefaultsAtOnceAndAClosableWindow) {
  // Opening a named pipe to read normally blocks until somebody writes to it, so a plain read of
  // the options would hang the window at start.
  ASSERT_EQ(::mkfifo(QFile::encodeName(DataFile("tarvin.ini")).constData(), 0600), 0);
  // /dev/zero never reaches an end, so reading the results to the end of the file would never
  // finish.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), DataFile("results.dat")));
  Show(Hydrogen);
  EXPECT_EQ(Form->radTest->ItemIndex(), 1);
  EXPECT_EQ(Form->radQnType->ItemIndex(), 1);
  EXPECT_TRUE(Form->imgTarvin->isVisible());
  EXPECT_EQ(Form->trkFlash->value(), 300);
  QTest::mouseClick(Form->btnResults, Qt::LeftButton);
  EXPECT_TRUE(Form->LV->isVisible());
  EXPECT_EQ(Window->ResultRows().rowCount(), 0);

  // The dialogs are answered in the order they open: the early-quit confirmation, then the error
  // about the options file, which is why the message is read at index 1.
  const TModalAnswers dialogs({TModalAnswers::Click(QStringLiteral("&Yes")), TModalAnswers::PressKey(Qt::Key_Return)});
  EXPECT_TRUE(Window->close());
  EXPECT_EQ(dialogs[1].Text,
            QStringLiteral("Unable to write to %1.").arg(QDir::toNativeSeparators(DataFile("tarvin.ini"))));
  // Still there and still not a regular file: the failed save has not replaced the pipe.
  EXPECT_TRUE(QFileInfo(DataFile("tarvin.ini")).exists() && !QFileInfo(DataFile("tarvin.ini")).isFile());
  // QDir::System is needed for the pipe to be listed at all. Exactly two names means that the save
  // left no temporary file behind.
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList({"results.dat", "tarvin.ini"}));
}

TEST_F(QuizU, AReadOnlyPortableCopyStartsWithTheOptionsBesideIt) {
  const QTemporaryDir portable;
  ASSERT_TRUE(portable.isValid());
  const QByteArray beside = "[Options]\nTest Type=0\nQn Type=2\nTarvin=0\n";
  {
    // The inner block ends the file's life, which flushes and closes it before the window reads
    // it.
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
  // The save goes to the data folder and is complete: three values from the copy beside the
  // program, and the defaults for the two it lacked.
  EXPECT_EQ(ReadDataFile("tarvin.ini"), "[Options]\nTest Type=0\nQn Type=2\nTarvin=0\nFlash=1\nFlash Interval=300\n");
  QFile file(portable.filePath(QStringLiteral("tarvin.ini")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The copy beside the program is only read, never written back.
  EXPECT_EQ(file.readAll(), beside);
}

TEST_F(QuizU, UnwritableOptionsNeverKeepALearnerFromQuitting) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "runs as an ordinary user: root ignores permission bits";
  }
  WriteDataFile("tarvin.ini", "[Options]\nTest Type=0\n");
  // Without write permission on the folder no file can be created, renamed or removed in it. Read
  // and search permission stay, so the stored options can still be loaded.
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
  EXPECT_EQ(ReadDataFile("tarvin.ini"), "[Options]\nTest Type=0\n");
  // Gives the permission back so that the temporary folder can be emptied and removed.
  QFile::setPermissions(Folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The close request: the confirmation before a short practice ends, the name dialog and the stored
// result after a longer one, and the options saved either way.

const char* const EarlyQuitText = "You haven't had much practice yet.\n\nAre you sure you want to Quit now?";

struct TCloseCase {
  // Right answers given before the close request; this count decides which dialogs come.
  int Answers;
  const char* Response; // the confirmation's button, or "Escape"; empty when none is expected
  // Whether the name dialog follows, which is also whether a result is stored.
  bool AsksName;
  bool Closes;
};

void PrintTo(const TCloseCase& c, std::ostream* out) { *out << c.Answers << " answers, " << c.Response; }

class CloseQuery : public MainWindowFixture, public ::testing::WithParamInterface<TCloseCase> {};

std::string CloseCaseName(const ::testing::TestParamInfo<TCloseCase>& info) {
  // The ampersand of a button's caption is not allowed in a test name and is taken out: ten
  // answers and "&Yes" give 10AnswersYes, and twenty with no confirmation give 20AnswersNoDialog.
  std::string response = *info.param.Response ? info.param.Response : "NoDialog";
  std::erase(response, '&');
  return std::to_string(info.param.Answers) + "Answers" + response;
}

TEST_P(CloseQuery, AsksBeforeAShortPracticeEndsAndStoresLongerOnes) {
  const TCloseCase& c = GetParam();
  Show(Helium);
  AnswerRight(c.Answers);
  ASSERT_EQ(Quiz().AttemptedCount, c.Answers);
  const bool confirms = *c.Response != '\0';
  // Handlers are used up in the order the dialogs open, so the confirmation's comes first, and
  // only when one is expected.
  std::vector<TAnswer> answers;
  if (confirms) {
    answers.push_back(std::string_view(c.Response) == "Escape" ? TModalAnswers::PressKey(Qt::Key_Escape)
                                                               : TModalAnswers::Click(QString::fromLatin1(c.Response)));
  }
  // Added even when no name should be asked, so that an unexpected name dialog is closed and then
  // noticed through its Shown flag instead of holding up the test.
  answers.push_back([](QWidget* dialog) {
    QTest::keyClicks(dialog->focusWidget(), QStringLiteral("Ada"));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  });
  const TModalAnswers dialogs(answers);
  EXPECT_EQ(Window->close(), c.Closes);
  if (confirms) {
    EXPECT_EQ(dialogs[0].Caption, "Warning");
    EXPECT_EQ(dialogs[0].Text, EarlyQuitText);
    EXPECT_EQ(dialogs[0].Icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs[0].Buttons, QStringList({"&Yes", "&No"}));
    EXPECT_EQ(dialogs[0].DefaultButton, "&Yes");
    EXPECT_EQ(dialogs[0].EscapeButton, "&No");
  }
  // The name dialog comes second after a confirmation and first without one.
  const TSeenDialog& name = dialogs[confirms ? 1 : 0];
  EXPECT_EQ(name.Shown, c.AsksName);
  if (c.AsksName) {
    EXPECT_EQ(name.Caption, "Add your name");
  }
  EXPECT_EQ(Window->isVisible(), !c.Closes);
  if (c.Closes && c.Answers > 0) {
    // The last right answer was still flashing. Closing must stop the timer and drop its target;
    // with no answers given there is nothing to check.
    EXPECT_FALSE(Form->tmrFlash->isActive());
    EXPECT_EQ(Window->CurrentFlashTarget(), nullptr);
  } else if (c.Answers > 0) {
    // A learner who stays finds the answer still flashing, as the refused close must not disturb
    // the question.
    EXPECT_TRUE(Form->tmrFlash->isActive());
  }
  // The options are written whatever the answer; the result only after a name was asked.
  EXPECT_FALSE(ReadDataFile("tarvin.ini").isEmpty());
  const QByteArray results = ReadDataFile("results.dat");
  // One record takes 36 bytes; nothing at all may be stored when no name was asked.
  ASSERT_EQ(results.size(), c.AsksName ? 36 : 0);
  if (c.AsksName) {
    // A length byte and then the letters. The literal is split because a hex escape takes every
    // hex digit that follows it, and A, d and a are all hex digits.
    EXPECT_EQ(results.left(4), QByteArray("\x03"
                                          "Ada"));
    // Every answer was right, so both of these bytes hold the same count: 10, 19 or 20.
    EXPECT_EQ(static_cast<unsigned char>(results[24]), c.Answers);
    EXPECT_EQ(static_cast<unsigned char>(results[22]), c.Answers);
  }
}

// Cases on both sides of the two limits. Up to 9 answers a confirmed quit stores nothing, from 10
// to 19 it goes on to ask the name and stores, and from 20 the confirmation is left out.
INSTANTIATE_TEST_SUITE_P(QuizU, CloseQuery,
                         ::testing::Values(TCloseCase{0, "&Yes", false, true}, TCloseCase{0, "&No", false, false},
                                           TCloseCase{0, "Escape", false, false}, TCloseCase{1, "&Yes", false, true},
                                           TCloseCase{9, "&Yes", false, true}, TCloseCase{9, "&No", false, false},
                                           TCloseCase{10, "&Yes", true, true}, TCloseCase{10, "&No", false, false},
                                           TCloseCase{19, "&Yes", true, true}, TCloseCase{19, "&No", false, false},
                                           TCloseCase{20, "", true, true}),
                         CloseCaseName);

// Whatever test and question type the options file holds, none selected included, a close before
// the twentieth answer asks first.
class EarlyQuitWithStoredOptions : public MainWindowFixture,
                                   public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(EarlyQuitWithStoredOptions, AsksBeforeTheLearnerGoes) {
  const auto [testType, questionType] = GetParam();
  WriteDataFile(
      "tarvin.ini",
      QStringLiteral("[Options]\r\nTest Type=%1\r\nQn Type=%2\r\n").arg(testType).arg(questionType).toLatin1());
  Show(Helium);
  // No comes first because Yes closes the window; the second request also shows that a refusal
  // does not stop the question from being asked again.
  for (const char* response : {"&No", "&Yes"}) {
    const TModalAnswer answer(TModalAnswer::Click(QString::fromLatin1(response)));
    EXPECT_EQ(Window->close(), std::string_view(response) == "&Yes") << response;
    EXPECT_TRUE(answer->Shown) << response;
    EXPECT_EQ(answer->Text, EarlyQuitText);
  }
}

// Range leaves out its end, so the test types are -1 to 1 and the question types -1 to 2, twelve
// combinations in all.
INSTANTIATE_TEST_SUITE_P(QuizU, EarlyQuitWithStoredOptions,
                         ::testing::Combine(::testing::Range(-1, 2), ::testing::Range(-1, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           // A minus sign is not allowed in a test name, so -1 is written None, as
                           // in TestNoneQnType2.
                           const auto name = [](int value) {
                             return value < 0 ? std::string("None") : std::to_string(value);
                           };
                           return "Test" + name(std::get<0>(info.param)) + "QnType" + name(std::get<1>(info.param));
                         });

TEST_F(QuizU, EnterInTheConfirmationMeansYes) {
  Show(Helium);
  const TModalAnswer answer(TModalAnswer::PressKey(Qt::Key_Return));
  EXPECT_TRUE(Window->close());
  EXPECT_TRUE(answer->Shown);
}

// A result that cannot be stored, and the answers beside it.

TEST_F(QuizU, UnwritableResultsAreReportedAndTheLearnerMayStillGo) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "runs as an ordinary user: root ignores permission bits";
  }
  Store({Ada});
  // The file can still be read but not written, so the stored record stays and a new one cannot be
  // added.
  ASSERT_TRUE(QFile::setPermissions(DataFile("results.dat"), QFile::ReadOwner));
  Show(Helium);
  {
    const TModalAnswer error(TModalAnswer::PressKey(Qt::Key_Return));
    // Opening the list already reports the file, although the learner has nothing to store yet.
    ToggleResults();
    EXPECT_EQ(error->Text, "File access denied.");
  }
  ToggleResults();
  // Twenty answers skip the early-quit confirmation, so the first dialog at the close is the one
  // for the name.
  AnswerRight(20);
  const auto name = [](QWidget* dialog) { QTest::keyClick(dialog->focusWidget(), Qt::Key_Return); };
  {
    // A failure keeps the window, so the learner can mend the cause and quit again; the run waits in
    // the answers file meanwhile, and Enter on the question stays.
    const TModalAnswers dialogs(
        {name, TModalAnswers::PressKey(Qt::Key_Return), TModalAnswers::PressKey(Qt::Key_Return)});
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(dialogs[1].Text, "File access denied.");
    EXPECT_TRUE(dialogs[2].Text.startsWith("Your practice run is kept in the answers file"))
        << dialogs[2].Text.toStdString();
  }
  {
    // The next close stores that run, asking no name again; told once more that it waits, the learner
    // may go.
    const TModalAnswers dialogs(
        {TModalAnswers::PressKey(Qt::Key_Return), TModalAnswers::Click(QStringLiteral("&Yes"))});
    // The handlers prove the order: were the name asked again, it would take the first one and the
    // error text would not be at index 0.
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(dialogs[0].Text, "File access denied.");
  }
  // Still the single record stored at the start: neither close has added one or cut the file
  // short.
  EXPECT_EQ(ReadDataFile("results.dat").size(), 36);
}

TEST_F(QuizU, AMendedCauseStoresTheResultOnTheNextClose) {
  // A folder in the file's place cannot be written; once it is gone, the result goes in.
  ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("results.dat")));
  Show(Helium);
  AnswerRight(20);
  const auto name = [](QWidget* dialog) {
    QTest::keyClicks(dialog->focusWidget(), QStringLiteral("Bo"));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  };
  {
    const TModalAnswers dialogs(
        {name, TModalAnswers::PressKey(Qt::Key_Return), TModalAnswers::PressKey(Qt::Key_Return)});
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(dialogs[1].Text, "File access denied.");
  }
  // rmdir() removes only an empty folder, so this also shows that nothing was written into it.
  ASSERT_TRUE(QDir(Folder.path()).rmdir(QStringLiteral("results.dat")));
  // The run is the one the learner named, waiting for its record: no name is asked again.
  EXPECT_TRUE(Window->close());
  // A length of 2 and the name. The literal is split because B is a hex digit and would be taken
  // into the escape.
  EXPECT_EQ(ReadDataFile("results.dat").left(3), QByteArray("\x02"
                                                            "Bo"));
}

TEST_F(QuizU, TheNameDialogStartsWithTheLearnerAndEveryAnswerIsStoredAfterTheRecord) {
  WriteDataFile("tarvin.ini", "[Options]\r\nReview=1\r\n");
  // Review makes the window ask who is learning as it shows, so the answer has to be ready before
  // Show.
  const TModalAnswer who(Learner(QString::fromUtf8("Ren\xC3\xA9")));
  Show(Hydrogen);
  // Both must hold before answering: the review option has been applied, and the dialog no longer
  // blocks the window.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Form->mnuReview->isChecked() && !QApplication::activeModalWidget(); }, Patience));
  // Nine right answers and the one below make ten, the fewest with which a confirmed quit stores a
  // result.
  AnswerRight(9);
  Next({Helium});
  // Copied before the pick, to be compared with the stored answer after the window has closed.
  const std::string last(Quiz().CurrentElement.Symbol);
  Pick(Form->cboESymbol, QStringLiteral("Zn"));
  QString offered;
  CloseStoring([&offered](QWidget* dialog) {
    auto* box = dialog->findChild<QLineEdit*>();
    // The text is taken before Return closes the dialog; nothing is typed, so it is the name the
    // program offered.
    offered = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_FALSE(Window->isVisible());
  EXPECT_EQ(offered, QString::fromUtf8("Ren\xC3\xA9"));
  EXPECT_EQ(ReadDataFile("results.dat").size(), 36);

  std::vector<storage::TAnswerRec> stored;
  storage::ReadAnswers(DataFile("answers.db").toStdString(),
                       [&stored](const storage::TAnswerRec& answer) { stored.push_back(answer); });
  ASSERT_EQ(stored.size(), 10U);
  for (const storage::TAnswerRec& answer : stored) {
    EXPECT_EQ(answer.Learner, "Ren\xC3\xA9");
    EXPECT_EQ(answer.Test, "symbols");
    EXPECT_EQ(answer.QuestionType, "drop down");
    // All answers of one run carry the same time, which ties them together.
    EXPECT_EQ(answer.RunTime, stored.front().RunTime);
    EXPECT_GE(answer.Ms, 0);
  }
  // Only the length is compared, 23 characters, since the time itself differs from run to run.
  EXPECT_EQ(stored.front().RunTime.size(), std::string("YYYY-MM-DD HH:MM:SS.mmm").size());
  EXPECT_TRUE(stored.front().Right);
  // The answers come back in the order they were given, so the last one stored is the Zn pick.
  EXPECT_EQ(stored.back().Element, last);
  EXPECT_EQ(stored.back().Given, "Zn");
  // Worked out from the element asked, so the check holds whatever the question was.
  EXPECT_EQ(stored.back().Right, last == "Zn");
}

TEST_F(QuizU, AnAnswersFileThatCannotTakeTheRunStoresNothingAndTheLearnerDecides) {
  WriteDataFile("answers.db", "not a database, but a teacher's notes\n");
  // Kept to prove later that a file which is no database is left byte for byte as it was.
  const QByteArray notes = ReadDataFile("answers.db");
  Show(Hydrogen);
  // Ten answers bring both the confirmation and the name dialog, so the error comes at index 2 and
  // the question whether to leave at index 3.
  AnswerRight(10);
  const auto ada = [](QWidget* dialog) {
    QTest::keyClicks(dialog->focusWidget(), QStringLiteral("Ada"));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  };
  // Told, and asked, the learner stays: Enter keeps the window.
  CloseStoring(ada, {TModalAnswers::Click(QStringLiteral("OK")), TModalAnswers::PressKey(Qt::Key_Return)});
  // Checked first, because if the last dialog never came, the texts below would mean nothing.
  ASSERT_TRUE((*Dialogs)[3].Shown);
  EXPECT_EQ((*Dialogs)[2].Icon, QMessageBox::Critical);
  EXPECT_EQ((*Dialogs)[2].Text, "Unable to store the answers in " + QDir::toNativeSeparators(DataFile("answers.db")) +
                                    ": it is not an answers database.");
  EXPECT_TRUE((*Dialogs)[3].Text.startsWith("Your practice run could not be stored, and will be lost"))
      << (*Dialogs)[3].Text.toStdString();
  EXPECT_TRUE(Window->isVisible());
  // No record without its answers, and the teacher's file as it was.
  EXPECT_EQ(ReadDataFile("results.dat"), QByteArray());
  EXPECT_EQ(ReadDataFile("answers.db"), notes);
  // Asked again, the learner goes without it.
  CloseStoring(ada, {TModalAnswers::Click(QStringLiteral("OK")), TModalAnswers::Click(QStringLiteral("&Yes"))});
  // Yes to the last question lets the window close although the run could not be kept anywhere.
  EXPECT_FALSE(Window->isVisible());
  EXPECT_EQ(ReadDataFile("results.dat"), QByteArray());
  EXPECT_EQ(ReadDataFile("answers.db"), notes);
}

} // namespace
