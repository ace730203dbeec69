/*
 * Reads a form's frame from its native window at each call, so no caller works with a stored copy.
 */
#include "WindowManagerFrame.h"

#include "WindowSystem.h"

#include <QWidget>
#include <QWindow>

namespace platform {

std::optional<QMargins> GivenFrame(const QWidget* form) {
  const QWindow* window = form->windowHandle();
  if (!window || !window->handle()) {
    return std::nullopt;
  }
  const QMargins frame = window->frameMargins();
  // A frame smaller than the window it holds comes out as a negative margin on some side.
  if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) {
    return std::nullopt;
  }
  return frame;
}

QRect OuterRect(const QWidget* form) { return form->geometry().marginsAdded(GivenFrame(form).value_or(QMargins())); }

void OnFrameAnnounced(QWidget* form, std::function<void()> announced) {
  WatchFrameAnnouncements(form, std::move(announced));
}

} // namespace platform
