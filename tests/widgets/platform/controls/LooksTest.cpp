// The designed look of the main window's controls: a colour for the text while a control is enabled,
// and the style's disabled look once it is not.

#include "MainWindowFixture.h"

#include <QImage>

namespace {

class Looks : public MainWindowFixture {};

TEST_F(Looks, AnAnsweredDropDownLooksDisabled) {
  Show(Helium);
  Pick(Form->cboESymbol, "He");
  ASSERT_FALSE(Form->cboESymbol->isEnabled());
  // Navy text leaves blue pixels, its edges smoothed into the face; the style's disabled grey none.
  const auto navyPixels = [this] {
    const QImage shown = Form->cboESymbol->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int navy = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb pixel = shown.pixel(x, y);
        navy += qBlue(pixel) - qRed(pixel) > 50 && qBlue(pixel) - qGreen(pixel) > 50;
      }
    }
    return navy;
  };
  EXPECT_EQ(navyPixels(), 0) << "the disabled text in the style's disabled colour";
  Form->cboESymbol->setEnabled(true);
  EXPECT_GT(navyPixels(), 0) << "the enabled text in navy";
}

} // namespace
