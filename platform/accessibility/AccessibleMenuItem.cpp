/*
 * Reads a QAction as a menu item by looking up, at each question, the menu that holds it.
 * Validity, parent, window, rectangle and state all go through Menu(), so they follow the action
 * to whichever of its menus is showing. The action is held by a guarded pointer: once it is
 * destroyed, Menu() gives null and isValid() turns false. The methods that ask the menu or the
 * action for more need both alive.
 */
#include "AccessibleMenuItem.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>

namespace platform {

QMenu* TAccessibleMenuItem::Menu() const {
  QMenu* first = nullptr;
  for (QObject* shown : Action ? Action->associatedObjects() : QObjectList()) {
    if (auto* menu = qobject_cast<QMenu*>(shown)) {
      if (menu->isVisible()) {
        return menu;
      }
      // Only a fallback: with menu A hidden and menu B showing, the loop notes A, goes on and
      // returns B.
      first = first ? first : menu;
    }
  }
  return first;
}

QObject* TAccessibleMenuItem::object() const { return Action.data(); }

QWindow* TAccessibleMenuItem::window() const { return Menu()->windowHandle(); }

QAccessibleInterface* TAccessibleMenuItem::parent() const { return QAccessible::queryAccessibleInterface(Menu()); }

QString TAccessibleMenuItem::Shortcut() const { return Action->shortcut().toString(QKeySequence::NativeText); }

QString TAccessibleMenuItem::text(QAccessible::Text t) const {
  switch (t) {
  case QAccessible::Name:
    // The pattern matches an ampersand with no other after it, which is the last of a run: "&Save
    // && Quit" loses its first and its third and reads "Save & Quit".
    return QString(Action->text())
        .remove(QRegularExpression(QStringLiteral("&(?!&)")))
        .replace(QLatin1String("&&"), QLatin1String("&"));
  case QAccessible::Accelerator:
    return Shortcut();
  case QAccessible::Description:
    return Shortcut().isEmpty() ? QString() : QStringLiteral("(%1)").arg(Shortcut());
  default:
    return {};
  }
}

QRect TAccessibleMenuItem::rect() const {
  const QMenu* menu = Menu();
  // actionGeometry() answers in the menu's own coordinates, while a reader needs the screen's, so
  // the corner is mapped and the size kept.
  const QRect inMenu = menu->actionGeometry(Action);
  return {menu->mapToGlobal(inMenu.topLeft()), inMenu.size()};
}

QAccessible::Role TAccessibleMenuItem::role() const {
  return Action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State TAccessibleMenuItem::state() const {
  const QMenu* menu = Menu();
  QAccessible::State state;
  state.invisible = !menu->isVisible() || !Action->isVisible();
  state.focusable = !Action->isSeparator();
  state.focused = menu->activeAction() == Action;
  state.disabled = Action->isSeparator() || !Action->isEnabled();
  state.checkable = Action->isCheckable();
  state.checked = Action->isChecked();
  return state;
}

void* TAccessibleMenuItem::interface_cast(QAccessible::InterfaceType type) {
  // The cast must come before the pointer turns into void*: with two base classes, the action
  // interface may lie at another address than the object itself.
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList TAccessibleMenuItem::actionNames() const {
  return Action->isSeparator() ? QStringList() : QStringList{pressAction()};
}

void TAccessibleMenuItem::doAction(const QString& action) {
  // Another action's name, or a disabled item, changes nothing and leaves the menu open.
  if (action == pressAction() && Action->isEnabled()) {
    // The action may close its menu, and a menu made for one showing goes once closed.
    QPointer<QMenu> menu = Menu();
    menu->setActiveAction(Action);
    Action->activate(QAction::Trigger);
    if (menu) {
      menu->hide();
    }
  }
}

QStringList TAccessibleMenuItem::keyBindingsForAction(const QString& action) const {
  return action == pressAction() && !Shortcut().isEmpty() ? QStringList{Shortcut()} : QStringList();
}

} // namespace platform
