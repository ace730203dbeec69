#pragma once
// Waits until a window is the application's active one, which is when its keys reach it. Qt's own
// qWaitForWindowActive falls back to waiting for exposure on platforms that report no activation
// (Wayland in Qt 6.4), where a compositor gives the focus a moment after the window shows.

#include <QApplication>
#include <QTest>
#include <QWidget>

[[nodiscard]] inline bool WaitForActiveWindow(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 20'000);
}
