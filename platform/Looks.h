#pragma once
// Fonts and colours as the forms were designed: a font by its family and its height in pixels, and a
// text colour. Where the named family is missing, fontconfig stands in a similar face.

#include <QColor>

#include <optional>

class QWidget;

namespace platform {

void SetLook(QWidget* widget, const char* family, int pixelHeight, std::optional<QColor> colour = std::nullopt,
             bool underline = false);

} // namespace platform
