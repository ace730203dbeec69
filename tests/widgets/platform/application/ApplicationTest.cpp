// The application object's error guard: an exception that would end a handler becomes the error box,
// and the program goes on.

#include "support/ModalAnswer.h"
#include "support/QtPrinting.h"

#include "platform/application/Application.h"
#include "platform/application/Dialogs.h"
#include "platform/windowing/DialogKind.h"
#include "windows/LearnerU.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Application, ErrorGuardShowsTheMessageWithAFullStopAndGoesOn) {
  const struct {
    const char* Message;
    const char* Shown;
  } cases[] = {{"File not found", "File not found."}, {"Already ends.", "Already ends."}};
  for (const auto& c : cases) {
    const TModalAnswer answer(TModalAnswer::PressKey(Qt::Key_Return));
    EXPECT_FALSE(platform::Guard([&] { throw std::runtime_error(c.Message); }));
    EXPECT_TRUE(platform::Guard([] {}));
    EXPECT_TRUE(answer->Shown);
    EXPECT_EQ(answer->Caption, "Element Tarvin");
    EXPECT_EQ(answer->Text, c.Shown);
    EXPECT_EQ(answer->Icon, QMessageBox::Critical);
    EXPECT_EQ(answer->Buttons, QStringList({"OK"}));
  }
}

// A short text, or a short form, is no reason for a caption bar too narrow for its title.
TEST(Application, BoxesAndTheNameDialogAreAsWideAsTheirTitlesNeed) {
  int width = 0;
  const auto measure = [&width](QWidget* dialog) {
    width = dialog->width();
    QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
  };
  {
    const TModalAnswer answer(measure);
    platform::ShowMessage(QStringLiteral("OK."));
    EXPECT_TRUE(answer->Shown);
    EXPECT_GE(width, platform::TitleWidth(QStringLiteral("Element Tarvin")));
  }
  {
    const TModalAnswer answer(measure);
    EXPECT_FALSE(platform::Guard([] { throw std::runtime_error("No."); }));
    EXPECT_GE(width, platform::TitleWidth(QStringLiteral("Element Tarvin")));
  }
  TfrmLearner learner(nullptr, "Al");
  learner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&learner));
  EXPECT_GE(learner.width(), platform::TitleWidth(learner.windowTitle()));
}

} // namespace
