#pragma once
// Pictures as the program's bitmaps are drawn: the colour of the bottom-left pixel is transparent.
// A button glyph may be a strip of equal images side by side, the normal look first and the disabled
// one second.
//
// On a screen that Qt scales, a picture is enlarged to whole device pixels by nearest neighbour, so it
// stays crisp: picture pixel x covers the device pixels from round(x * ratio) up to round((x + 1) *
// ratio), the same rounding Qt gives a window's region, so an outline cut from the picture and the
// picture drawn in it agree. Transparent pixels are fully transparent and never blend into an edge.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

class QWidget;

namespace platform {

// Throws std::runtime_error when the picture cannot be loaded.
QImage LoadPicture(const QString& path);

// The picture enlarged for a device pixel ratio, as described above.
QImage ScaledToDevice(const QImage& picture, qreal ratio);
// A pixmap of the picture at the ratio of the screen widget is shown on, drawn at the picture's own
// size there; PictureOf gives the picture back at its own size.
QPixmap DevicePixmap(const QImage& picture, const QWidget* widget);
QImage PictureOf(const QPixmap& pixmap);

// The picture with its transparent colour cleared, for widget's screen.
QPixmap TransparentPicture(const QString& path, const QWidget* widget);
// An icon whose every size is drawn by nearest neighbour from the picture, with its transparent colour
// cleared; the second image of a strip of two is the disabled look.
QIcon GlyphIcon(const QString& path, int imageCount);

} // namespace platform
