// The application object's error guard: an exception that would end a handler becomes the error box,
// and the program goes on.

#include "support/ModalAnswer.h"
#include "support/QtPrinting.h"

#include "platform/application/Application.h"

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

} // namespace
