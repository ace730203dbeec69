#pragma once
// A click on any widget, such as a label or a picture: the left button pressed and released over it.
// The handler runs through the error guard.

#include <functional>

class QWidget;

namespace platform {

void OnClick(QWidget* widget, std::function<void()> handler);

} // namespace platform
