#include "Accessible.h"

#include "AccessibleContainer.h"
#include "AccessibleMenuItem.h"
#include "platform/application/Hints.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include <map>

namespace platform {

namespace {

const char* const LeftOutProperty = "accessibleLeftOut";
const char* const NoticeName = "accessibleNotice";
const char* const RoleProperty = "accessibleRole";

// The controls' own readings, by the name of their class.
std::map<QString, TAccessibleMaker>& Makers() {
  static std::map<QString, TAccessibleMaker> makers;
  return makers;
}

// A main window as Qt reads one, but not the active window while one of its menus is open. Qt 6.4
// reports the window activated again as its menu opens, and Orca, which has taken the menu for the
// active window by then, announces the window anew as if the menu had closed; a window reported
// inactive meanwhile is passed over while the reader is in the menu.
class TFrame final : public TAccessibleContainer {
public:
  explicit TFrame(QWidget* window) : TAccessibleContainer(window, QAccessible::Window) {}

  QAccessible::State state() const override {
    QAccessible::State state = TAccessibleContainer::state();
    const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget());
    if (menu && menu->parentWidget() && menu->parentWidget()->window() == widget()) {
      state.active = false;
    }
    return state;
  }
};

// The keys a screen reader keeps for itself, taken from the program when they reach it late. Qt's
// bridge offers each key to the reader first and holds it meanwhile; when the reader is slow to
// answer (a tenth of a second, on a busy machine), Qt gives up and hands the key on as well, and
// the reader's own command, Orca's "where am I" on the keypad's Enter or its status bar command with
// Insert held, would then pick an answer or press Next. While assistive technology is active, the
// keypad's Enter is the reader's, as it is when the reader answers in time; so are Space and Enter
// just after the reader's key (Insert, or Caps Lock in Orca's laptop layout) came through, whose
// release the reader may yet keep, so that only the keys that answer are held back, and only for a
// moment.
class TReaderKeys final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
      return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert || key->key() == Qt::Key_CapsLock) {
      if (type == QEvent::KeyPress) {
        ReaderKeyDown.start();
      } else if (type == QEvent::KeyRelease) {
        ReaderKeyDown.invalidate();
      }
      return false;
    }
    if (!QAccessible::isActive()) {
      return false;
    }
    const bool keypadEnter = key->key() == Qt::Key_Enter && key->modifiers().testFlag(Qt::KeypadModifier);
    const bool answers = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    if (keypadEnter || (answers && ReaderKeyHeld())) {
      event->accept();
      return true;
    }
    return false;
  }

private:
  static constexpr qint64 CommandMs = 500;
  bool ReaderKeyHeld() const { return ReaderKeyDown.isValid() && ReaderKeyDown.elapsed() < CommandMs; }

  QElapsedTimer ReaderKeyDown;
};

bool IsExactly(const QObject* object, const QMetaObject& type) { return object->metaObject() == &type; }

// Consulted before Qt's own for each class of an object, most derived first.
QAccessibleInterface* Interface(const QString& className, QObject* object) {
  // A menu's items are actions, read through the menu that shows them.
  if (auto* action = qobject_cast<QAction*>(object); action && className == QLatin1String("QAction")) {
    auto* item = new TAccessibleMenuItem(action);
    if (!item->isValid()) {
      delete item;
      return nullptr;
    }
    return item;
  }
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) {
    return nullptr;
  }
  const QString& name = className;
  if (const QVariant role = widget->property(RoleProperty); role.isValid()) {
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
  }
  if (const auto own = Makers().find(name); own != Makers().end()) {
    return own->second(widget);
  }
  if (name == QLatin1String("QMainWindow")) {
    return new TFrame(widget);
  }
  // Qt reads these as its plain widget with a role; so do we, leaving out what the windows left out.
  // A panel is no window frame, which is Qt's role for it.
  if (name == QLatin1String("QDialog")) {
    return new TAccessibleContainer(widget, QAccessible::Dialog);
  }
  if (name == QLatin1String("QFrame") && IsExactly(object, QFrame::staticMetaObject)) {
    return new TAccessibleContainer(widget, QAccessible::Pane);
  }
  if (name == QLatin1String("QGroupBox") && IsExactly(object, QGroupBox::staticMetaObject)) {
    return new TAccessibleContainer(widget, QAccessible::Grouping);
  }
  return nullptr;
}

} // namespace

void UseAccessibleInterfaces() {
  // After the application object, which installs Qt's own: the factory installed last is asked first.
  static const bool installed = [] {
    QAccessible::installFactory(Interface);
    if (QCoreApplication* application = QCoreApplication::instance()) {
      application->installEventFilter(new TReaderKeys(application));
    }
    return true;
  }();
  (void)installed;
}

void AddAccessibleInterface(const char* className, TAccessibleMaker make) {
  UseAccessibleInterfaces();
  Makers().emplace(QLatin1String(className), make);
}

void SetAccessible(QWidget* widget, const QString& name, const QString& description) {
  UseAccessibleInterfaces();
  widget->setAccessibleName(name);
  if (!description.isEmpty()) {
    widget->setAccessibleDescription(description);
  }
}

void SetRole(QWidget* widget, QAccessible::Role role) {
  UseAccessibleInterfaces();
  widget->setProperty(RoleProperty, static_cast<int>(role));
}

void DescribeByHints(QWidget* root) {
  UseAccessibleInterfaces();
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    const QString own = OwnHint(widget);
    const QString shown = own.isEmpty() && widget->focusPolicy() != Qt::NoFocus ? HintOf(widget) : own;
    if (!shown.isEmpty()) {
      widget->setAccessibleDescription(shown);
    }
  }
}

void LeaveOutOfTree(QWidget* decoration) {
  UseAccessibleInterfaces();
  decoration->setProperty(LeftOutProperty, true);
}

bool IsLeftOut(const QWidget* widget) { return widget->property(LeftOutProperty).toBool(); }

void Announce(QWidget* target, const QString& description) {
  UseAccessibleInterfaces();
  target->setAccessibleDescription(description);
}

void Speak(QWidget* within, const QString& text) {
  UseAccessibleInterfaces();
  QWidget* window = within->window();
  QWidget* host = window->findChild<QStatusBar*>();
  if (!host) {
    host = window;
  }
  auto* notice = host->findChild<QWidget*>(QLatin1String(NoticeName), Qt::FindDirectChildrenOnly);
  if (!notice) {
    notice = new QWidget(host);
    notice->setObjectName(QLatin1String(NoticeName));
    SetRole(notice, QAccessible::Notification);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setGeometry(0, 0, 0, 0);
    notice->hide();
    // Read only as it shows: a hidden notice with an old text is no part of the window.
    LeaveOutOfTree(notice);
  }
  notice->setAccessibleName(text);
  notice->show();
  notice->hide();
}

void MakeReadableWords(QLabel* label) {
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setFocusPolicy(Qt::StrongFocus);
}

} // namespace platform
