// The main window's status bar: the score's panel of its designed width, or as wide as its text needs
// in the font in use, at every scale. It runs again at QT_SCALE_FACTOR 1.5 and 2.

#include "MainWindowFixture.h"

#include <QLabel>

namespace {

class StatusBar : public MainWindowFixture {};

TEST_F(StatusBar, ScreenScorePanelFitsItsTexts) {
  Show(Helium);
  const QLabel* panel = Form->sBar->Panel(0);
  for (const char* text : {"None attempted", "100 / 100 = 100%", "65535 / 65535 = 100%", "1 / 2 = 50%"}) {
    Form->sBar->SetPanelText(0, QString::fromLatin1(text));
    QCoreApplication::processEvents();
    const int textWidth = panel->fontMetrics().horizontalAdvance(QString::fromLatin1(text));
    EXPECT_GE(panel->width(), 100) << text;
    // Clear of the sunken edge by a few pixels on either side.
    EXPECT_GE(panel->contentsRect().width() - textWidth, 6) << text;
  }
  EXPECT_EQ(Form->sBar->Panel(0)->width(), 100) << "as designed for a short text";
}

} // namespace
