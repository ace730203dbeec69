#pragma once
// A menu's item as a screen reader reads it: its text as its name, and its shortcut as its
// description, "(Ctrl+P)", which Orca says after the item. Qt's own item has no description, and its
// shortcut as the item's key binding Orca takes for a key sequence of the item's menu path and never
// says. Pressed, it triggers the action as a click does. An action in several menus is read as an
// item of the one showing, or of the first while none shows: Qt keeps one reading of it for all.

#include <QAccessibleActionInterface>
#include <QPointer>

class QAction;
class QMenu;

namespace platform {

class TAccessibleMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  explicit TAccessibleMenuItem(QAction* action) : Action(action) {}

  bool isValid() const override { return Menu() != nullptr; }
  QObject* object() const override;
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;

private:
  QString Shortcut() const;
  // The menu that shows the action, or nothing once neither is left.
  QMenu* Menu() const;

  QPointer<QAction> Action;
};

} // namespace platform
