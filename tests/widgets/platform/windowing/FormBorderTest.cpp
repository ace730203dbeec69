// The place of a form: the main window and its about box each centred on the desktop by its frame, the
// window manager's border and caption bar included.

#include "MainWindowFixture.h"

#include <QScreen>

namespace {

class FormBorder : public MainWindowFixture {};

TEST_F(FormBorder, WindowAndAboutBoxAreCentredByTheirFrames) {
  Show(Helium);
  const QRect desktop = Window->screen()->availableGeometry();
  ASSERT_NE(Window->frameGeometry().size(), Window->size()) << "a frame to centre by";
  EXPECT_EQ(Window->frameGeometry().center(), desktop.center());
  QRect box;
  const TModalAnswer answer([&box](QWidget* dialog) {
    box = dialog->frameGeometry();
    EXPECT_NE(box.size(), dialog->size());
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  });
  QTest::mouseClick(Form->btnInfo, Qt::LeftButton);
  ASSERT_TRUE(answer->Shown);
  EXPECT_EQ(box.center(), desktop.center());
}

} // namespace
