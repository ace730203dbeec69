// The main window's close request: the confirmation before a short practice ends, the name dialog
// and the stored result after a longer one, and the options saved either way.

#include "MainWindowFixture.h"

namespace {

using MainWindow = MainWindowFixture;

// Both parameterised suites compare the whole dialog text with this, blank line included.
const char* const EarlyQuitText = "You haven't had much practice yet.\n\nAre you sure you want to Quit now?";

struct TCloseCase {
  int Answers;
  // Button texts keep their ampersand, as the click and the list of buttons expect it.
  const char* Response; // the confirmation's button, or "Escape"; empty when none is expected
  bool AsksName;
  // The value close() must return; the window stays visible exactly when this is false.
  bool Closes;
};

// GoogleTest finds this by its name and uses it to print the parameter in failure messages.
void PrintTo(const TCloseCase& c, std::ostream* out) { *out << c.Answers << " answers, " << c.Response; }

class CloseQuery : public MainWindowFixture, public ::testing::WithParamInterface<TCloseCase> {};

// GoogleTest takes only letters, digits and underscores in a test name, so the ampersand goes and
// an empty response gets a word: {10, "&Yes"} becomes "10AnswersYes", {20, ""}
// "20AnswersNoDialog".
std::string CaseName(const ::testing::TestParamInfo<TCloseCase>& info) {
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
  std::vector<TAnswer> answers;
  if (confirms) {
    // The string_view makes this compare characters; == on two const char pointers would compare
    // addresses.
    answers.push_back(std::string_view(c.Response) == "Escape" ? TModalAnswers::PressKey(Qt::Key_Escape)
                                                               : TModalAnswers::Click(QString::fromLatin1(c.Response)));
  }
  // The name answer is queued in every case, after the confirmation's if there is one, so that a
  // name dialog nobody expected is seen too.
  answers.push_back([](QWidget* dialog) {
    QTest::keyClicks(dialog->focusWidget(), QStringLiteral("Ada"));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  });
  // Must exist before close(), which returns only once its modal dialogs are done.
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
  // The name dialog's index depends on whether a confirmation came first; where no name is asked,
  // its entry must stay not shown.
  const TSeenDialog& name = dialogs[confirms ? 1 : 0];
  EXPECT_EQ(name.Shown, c.AsksName);
  if (c.AsksName) {
    EXPECT_EQ(name.Caption, "Add your name");
  }
  EXPECT_EQ(Window->isVisible(), !c.Closes);
  // An accepted close stops the flash that an answer started, and a refused one leaves it running.
  // With no answers neither is checked.
  if (c.Closes && c.Answers > 0) {
    EXPECT_FALSE(Form->tmrFlash->isActive());
    EXPECT_EQ(Window->CurrentFlashTarget(), nullptr);
  } else if (c.Answers > 0) {
    EXPECT_TRUE(Form->tmrFlash->isActive());
  }
  // The options are written whatever the answer; the result only after a name was asked.
  EXPECT_FALSE(ReadDataFile("tarvin.ini").isEmpty());
  const QByteArray results = ReadDataFile("results.dat");
  // An assertion that ends the test, because the bytes below are read by index.
  ASSERT_EQ(results.size(), c.AsksName ? 36 : 0);
  if (c.AsksName) {
    // The literal is split because A, d and a are hex digits and would otherwise be taken into the
    // \x escape. The name is stored as its length, 3, then its characters.
    EXPECT_EQ(results.left(4), QByteArray("\x03"
                                          "Ada"));
    // Every answer given was right, so both bytes hold the same count: 20 and 20 after twenty
    // answers.
    EXPECT_EQ(static_cast<unsigned char>(results[24]), c.Answers);
    EXPECT_EQ(static_cast<unsigned char>(results[22]), c.Answers);
  }
}

// The cases sit on both sides of each limit: 9 and 10 for asking the name, 19 and 20 for dropping
// the confirmation. From 10 to 19 a Yes leads on to the name dialog, while a No ends the close
// there.
INSTANTIATE_TEST_SUITE_P(Answers, CloseQuery,
                         ::testing::Values(TCloseCase{0, "&Yes", false, true}, TCloseCase{0, "&No", false, false},
                                           TCloseCase{0, "Escape", false, false}, TCloseCase{1, "&Yes", false, true},
                                           TCloseCase{9, "&Yes", false, true}, TCloseCase{9, "&No", false, false},
                                           TCloseCase{10, "&Yes", true, true}, TCloseCase{10, "&No", false, false},
                                           TCloseCase{19, "&Yes", true, true}, TCloseCase{19, "&No", false, false},
                                           TCloseCase{20, "", true, true}),
                         CaseName);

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
  // No comes first because it keeps the window open for the second close.
  for (const char* response : {"&No", "&Yes"}) {
    const TModalAnswer answer(TModalAnswer::Click(QString::fromLatin1(response)));
    EXPECT_EQ(Window->close(), std::string_view(response) == "&Yes") << response;
    EXPECT_TRUE(answer->Shown) << response;
    EXPECT_EQ(answer->Text, EarlyQuitText);
  }
}

// Range leaves out its end, so this is -1 to 1 by -1 to 2, twelve tests.
INSTANTIATE_TEST_SUITE_P(Options, EarlyQuitWithStoredOptions,
                         ::testing::Combine(::testing::Range(-1, 2), ::testing::Range(-1, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           // A minus sign is not allowed in a test name, so -1 and 2 give
                           // "TestNoneQnType2".
                           const auto name = [](int value) {
                             return value < 0 ? std::string("None") : std::to_string(value);
                           };
                           return "Test" + name(std::get<0>(info.param)) + "QnType" + name(std::get<1>(info.param));
                         });

TEST_F(MainWindow, EnterInTheConfirmationMeansYes) {
  Show(Helium);
  const TModalAnswer answer(TModalAnswer::PressKey(Qt::Key_Return));
  EXPECT_TRUE(Window->close());
  EXPECT_TRUE(answer->Shown);
}

} // namespace
