#include "Accessible.h"

#include "AccessibleMenuItem.h"
#include "platform/application/Application.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Link.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/StatusBar.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFocusFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSizeGrip>

namespace platform {

namespace {

const char* const LeftOutProperty = "accessibleLeftOut";
const char* const NoticeName = "accessibleNotice";
const char* const RoleProperty = "accessibleRole";

// The child widgets a reader sees: those Qt lists for a widget, less the ones left out and the size
// grip, which only the mouse uses.
QList<QWidget*> ReadChildren(const QWidget* parent) {
  QList<QWidget*> children;
  for (QObject* object : parent->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow() || qobject_cast<QFocusFrame*>(child) || qobject_cast<QMenu*>(child) ||
        qobject_cast<QSizeGrip*>(child) || IsLeftOut(child)) {
      continue;
    }
    const QString name = child->objectName();
    if (name != QLatin1String("qt_rubberband") && name != QLatin1String("qt_qmainwindow_extended_splitter") &&
        name != QLatin1String("qt_spinbox_lineedit")) {
      children.append(child);
    }
  }
  return children;
}

// A container as Qt reads one, with a role of ours and without the children a reader is spared.
class TContainer : public QAccessibleWidget {
public:
  TContainer(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
  }
  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    // A group box is named by its caption, without the blanks around it.
    if (t == QAccessible::Name && text.isEmpty()) {
      if (const auto* group = qobject_cast<const QGroupBox*>(widget())) {
        text = group->title().remove(QLatin1Char('&')).trimmed();
      }
    }
    return text;
  }

protected:
  virtual QList<QWidget*> Children() const { return ReadChildren(widget()); }
};

// A status bar as a reader reads it: once the window names it by its first panel, the score, that
// panel is not read a second time as a child of its own.
class TStatusBarReader final : public TContainer {
public:
  explicit TStatusBarReader(StatusBar* bar) : TContainer(bar, QAccessible::StatusBar) {}

protected:
  QList<QWidget*> Children() const override {
    QList<QWidget*> children = TContainer::Children();
    if (!widget()->accessibleName().isEmpty()) {
      children.removeOne(const_cast<QLabel*>(static_cast<const StatusBar*>(widget())->Panel(0)));
    }
    return children;
  }
};

// A main window as Qt reads one, but not the active window while one of its menus is open. Qt 6.4
// reports the window activated again as its menu opens, and Orca, which has taken the menu for the
// active window by then, announces the window anew as if the menu had closed; a window reported
// inactive meanwhile is passed over while the reader is in the menu.
class TFrame final : public TContainer {
public:
  explicit TFrame(QWidget* window) : TContainer(window, QAccessible::Window) {}

  QAccessible::State state() const override {
    QAccessible::State state = TContainer::state();
    const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget());
    if (menu && menu->parentWidget() && menu->parentWidget()->window() == widget()) {
      state.active = false;
    }
    return state;
  }
};

// A drop-down list named by what labels it, with its item as its value. Qt's own reports the item as
// the name on Linux, so a reader would announce the answer picked rather than the question.
class TDropDown final : public QAccessibleWidget {
public:
  explicit TDropDown(ComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == List()->view() ? 0 : -1;
  }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Value) {
      return QAccessibleWidget::text(t);
    }
    // The item as a reader is to say it.
    return List()->SpokenText(List()->currentIndex());
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = List()->view()->isVisible();
    return state;
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) {
      List()->showPopup();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == showMenuAction() || action == pressAction()) {
      return {QStringLiteral("Alt+Down")};
    }
    return QAccessibleWidget::keyBindingsForAction(action);
  }

private:
  ComboBox* List() const { return static_cast<ComboBox*>(widget()); }
};

// A link, named by the address it shows, that a reader can open.
class TLink final : public QAccessibleWidget {
public:
  explicit TLink(Link* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    // Qt would name a link inside a group box by the box's caption.
    if (t == QAccessible::Name && Target()->accessibleName().isEmpty()) {
      return Target()->text();
    }
    return t == QAccessible::Value ? Target()->text() : QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      Target()->Press();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

private:
  Link* Target() const { return static_cast<Link*>(widget()); }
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
  if (name == QLatin1String(RadioGroup::staticMetaObject.className())) {
    return new TContainer(widget, QAccessible::Grouping);
  }
  if (name == QLatin1String(ComboBox::staticMetaObject.className())) {
    return new TDropDown(static_cast<ComboBox*>(widget));
  }
  if (name == QLatin1String(Link::staticMetaObject.className())) {
    return new TLink(static_cast<Link*>(widget));
  }
  if (name == QLatin1String(StatusBar::staticMetaObject.className())) {
    return new TStatusBarReader(static_cast<StatusBar*>(widget));
  }
  if (name == QLatin1String("QMainWindow")) {
    return new TFrame(widget);
  }
  // Qt reads these as its plain widget with a role; so do we, leaving out what the windows left out.
  // A panel is no window frame, which is Qt's role for it.
  if (name == QLatin1String("QDialog")) {
    return new TContainer(widget, QAccessible::Dialog);
  }
  if (name == QLatin1String("QFrame") && IsExactly(object, QFrame::staticMetaObject)) {
    return new TContainer(widget, QAccessible::Pane);
  }
  if (name == QLatin1String("QGroupBox") && IsExactly(object, QGroupBox::staticMetaObject)) {
    return new TContainer(widget, QAccessible::Grouping);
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
    const QString own = widget->property("hint").toString();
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
  QWidget* host = window->findChild<StatusBar*>();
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
