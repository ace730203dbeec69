#pragma once
// Pictures as the program's bitmaps are drawn: the colour of the bottom-left pixel is transparent.
// A button glyph may be a strip of equal images side by side, the normal look first and the disabled
// one second.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace platform {

// Throws std::runtime_error when the picture cannot be loaded.
QImage LoadPicture(const QString& path);
QPixmap TransparentPicture(const QString& path);
QIcon GlyphIcon(const QString& path, int imageCount);

} // namespace platform
