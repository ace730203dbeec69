// The program's glyphs on a scaled screen: each size of a button's icon drawn by nearest neighbour from
// the picture, in whole device pixels and with no blend of its transparent colour, at every scale. It
// runs again at QT_SCALE_FACTOR 1.5 and 2.

#include "Screenshots.h"

#include "platform/controls/Bitmaps.h"
#include "resources/PictureNames.h"

#include <QIcon>

namespace {

TEST(Bitmaps, ScreenGlyphsAreCrispAtEveryScale) {
  const struct {
    const char* Path;
    int Images;
    QSize Size;
  } glyphs[] = {{pictures::Next, 2, {18, 18}}, {pictures::Results, 1, {16, 16}}, {pictures::Info, 1, {20, 20}}};
  for (const auto& glyph : glyphs) {
    const QIcon icon = platform::GlyphIcon(QString::fromLatin1(glyph.Path), glyph.Images);
    const QSet<QRgb> allowed = PictureColours(QString::fromLatin1(glyph.Path), {0});
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
      for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        if (mode == QIcon::Disabled && glyph.Images == 1) {
          continue;
        }
        const QPixmap pixmap = icon.pixmap(glyph.Size, ratio, mode);
        EXPECT_EQ(pixmap.size(), glyph.Size * ratio) << glyph.Path << " at " << ratio;
        EXPECT_EQ(Unexpected(ColoursOf(pixmap.toImage()), allowed), "") << glyph.Path << " at " << ratio;
      }
    }
  }
}

} // namespace
