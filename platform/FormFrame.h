#pragma once
// A form's frame: the window manager's border and caption bar, on or off. Changing it recreates the
// native window, which comes back without a shape region; a visible form is shown again.

class QWidget;

namespace platform {

bool HasFrame(const QWidget* form);
void SetFrame(QWidget* form, bool framed);

} // namespace platform
