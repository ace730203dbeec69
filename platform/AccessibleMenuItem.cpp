/*
 * Presents one menu action to assistive technology as an item of its own. Names, places and states
 * are read from the action and its menu at each call, so no copy can go stale. A press coming back
 * from the reader goes through doAction, which accepts the name that actionNames offers.
 */
#include "AccessibleMenuItem.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>

namespace platform {

QObject* TAccessibleMenuItem::object() const { return Action.data(); }

QWindow* TAccessibleMenuItem::window() const { return Menu->windowHandle(); }

QAccessibleInterface* TAccessibleMenuItem::parent() const { return QAccessible::queryAccessibleInterface(Menu); }

QString TAccessibleMenuItem::Shortcut() const { return Action->shortcut().toString(QKeySequence::NativeText); }

QString TAccessibleMenuItem::text(QAccessible::Text t) const {
  switch (t) {
  case QAccessible::Name:
    // An ampersand not followed by another is dropped: "&File" reads "File", and "A && B" is
    // already "A & B" after this step. The second replacement matters for longer runs, as
    // "&&&File" leaves "&&File" and then "&File".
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
  const QRect inMenu = Menu->actionGeometry(Action);
  return {Menu->mapToGlobal(inMenu.topLeft()), inMenu.size()};
}

QAccessible::Role TAccessibleMenuItem::role() const {
  return Action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State TAccessibleMenuItem::state() const {
  QAccessible::State state;
  state.invisible = !Menu->isVisible() || !Action->isVisible();
  state.focusable = !Action->isSeparator();
  state.focused = Menu->activeAction() == Action;
  state.disabled = Action->isSeparator() || !Action->isEnabled();
  state.checkable = Action->isCheckable();
  state.checked = Action->isChecked();
  return state;
}

void* TAccessibleMenuItem::interface_cast(QAccessible::InterfaceType type) {
  // Cast before the pointer becomes void*, because the caller turns it straight back into the
  // action interface, which may lie at another address than this.
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList TAccessibleMenuItem::actionNames() const {
  return Action->isSeparator() ? QStringList() : QStringList{pressAction()};
}

void TAccessibleMenuItem::doAction(const QString& action) {
  if (action == pressAction() && Action->isEnabled()) {
    // Any other action name, or a disabled item, does nothing.
    Menu->setActiveAction(Action);
    Action->activate(QAction::Trigger);
    Menu->hide();
  }
}

QStringList TAccessibleMenuItem::keyBindingsForAction(const QString& action) const {
  return action == pressAction() && !Shortcut().isEmpty() ? QStringList{Shortcut()} : QStringList();
}

} // namespace platform
