#pragma once
// Fonts and colours as the forms were designed: a font by its family and its height in pixels, and a
// text colour. Where the named family is missing, fontconfig stands in a similar face.

#include <QColor>
#include <QPalette>

#include <initializer_list>

#include <optional>

class QWidget;

namespace platform {

// The colour is the text's while the widget is enabled; disabled, it keeps the style's disabled look.
void SetLook(QWidget* widget, const char* family, int pixelHeight, std::optional<QColor> colour = std::nullopt,
             bool underline = false);

// The colour for a light edge that must show beside each of the given colours: the palette's light,
// or else the face colour, the mid tone or the dark one, the first that differs enough from all of
// them. On a classic palette that is the light; where the background is nearly white (Fusion), a
// white edge would vanish.
QColor EdgeColour(const QPalette& palette, std::initializer_list<QColor> beside);

} // namespace platform
