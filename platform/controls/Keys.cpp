/*
 * Three installers each hang an event filter on a widget to change what one kind of event does
 * there, and a plain test recognises the context-menu keys. A filter has its widget as parent, so
 * Qt deletes it with the widget. Returning true ends the event at the filter; returning false lets
 * the widget handle it as usual.
 */
#include "Keys.h"

#include "platform/application/Application.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShortcutEvent>

namespace platform {

namespace {
bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

class TPressOnEnter final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    auto* button = static_cast<QAbstractButton*>(watched);
    // Keypad Enter carries KeypadModifier, so that bit is masked out; Shift+Enter and the like go
    // on to the button.
    if (!IsEnter(key) || (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier) {
      return false;
    }
    // A held key must not run through question after question.
    if (!key->isAutoRepeat() && button->isEnabled()) {
      button->click();
    }
    // Taken even when nothing was pressed, so a repeat, or Enter on a disabled button, goes no
    // further, for instance to a dialog's default button.
    return true;
  }
};

class TKeyPress final : public QObject {
public:
  TKeyPress(QObject* parent, std::function<void(QChar&)> handler) : QObject(parent), Handler(std::move(handler)) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    QChar key;
    if (IsEnter(keyEvent)) {
      // As Windows types them: Enter and Shift+Enter are a carriage return, Ctrl+Enter a line feed,
      // and Enter with Alt (or the Windows key) no character at all.
      const Qt::KeyboardModifiers held = keyEvent->modifiers();
      if (held & (Qt::AltModifier | Qt::MetaModifier)) {
        return false;
      }
      key = held & Qt::ControlModifier ? LineFeedCharacter : EnterCharacter;
    } else if (!keyEvent->text().isEmpty()) {
      key = keyEvent->text().front();
    } else {
      return false;
    }
    Guard([&] { Handler(key); });
    // Only a null matters here: any other character the handler writes into key leaves the event
    // as it was, and the box gets the original.
    return key.isNull();
  }

private:
  std::function<void(QChar&)> Handler;
};
} // namespace

bool OpensContextMenu(const QKeyEvent* key) {
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
  return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
         (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

void PressOnEnter(QAbstractButton* button) { button->installEventFilter(new TPressOnEnter(button)); }

namespace {
class TPressAtOnce final : public QObject {
public:
  explicit TPressAtOnce(QAbstractButton* button) : QObject(button), Button(button) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous() ||
        !Button->isEnabled()) {
      return false;
    }
    Button->click();
    Button->setFocus(Qt::ShortcutFocusReason);
    // Without true the button would go on to handle the shortcut itself and be pressed a second
    // time.
    return true;
  }

private:
  QAbstractButton* Button;
};
} // namespace

void PressAtOnceByKey(QAbstractButton* button) { button->installEventFilter(new TPressAtOnce(button)); }

// Handlers add up: the latest installed runs first, and one that swallows a key hides it from the
// earlier ones.
void OnKeyPress(QWidget* edit, std::function<void(QChar& key)> handler) {
  edit->installEventFilter(new TKeyPress(edit, std::move(handler)));
}

} // namespace platform
