#pragma once
// Keyboard behaviour the program expects of its controls: Enter presses a focused button as Space
// does, and an edit box offers each typed character to a handler that may swallow it.

#include <QChar>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace platform {

// The characters a key press hands an edit box's handler for Enter and Ctrl+Enter, and the one that
// keeps a key from the box.
inline constexpr QChar EnterCharacter{13};
inline constexpr QChar LineFeedCharacter{10};
inline constexpr QChar NoCharacter{0};

void PressOnEnter(QAbstractButton* button);

// The button's key (its underlined letter) presses it at once and then gives it the focus, rather
// than give it the focus and press it a moment later, as Qt's buttons do: a choice a reader hears as
// the focus comes is then already made. A key that names several buttons is left to Qt, which
// moves the focus among them.
void PressAtOnceByKey(QAbstractButton* button);

// Whether a key asks for the context menu of what has the focus: the Menu key, or Shift+F10.
bool OpensContextMenu(const QKeyEvent* key);

// handler sees every character typed into edit before the edit box does: Enter and Shift+Enter as
// character 13, Ctrl+Enter as character 10, and Enter with Alt not at all, as on Windows. Setting it
// to character 0 keeps it from the edit box. The handler runs through the error guard.
void OnKeyPress(QWidget* edit, std::function<void(QChar& key)> handler);

} // namespace platform
