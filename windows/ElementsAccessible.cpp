/*
 * Presents the elements chart to Qt's accessibility as a list with one item for each drilled
 * element. The factory at the end makes the list when Qt asks for the chart's interface, and the
 * list makes its items when they are first asked for. Items keep no copy of the figures: name,
 * place and state are read from the chart at each call. Children count from 0, the chart's
 * elements from 1, so the code adds or takes away one wherever the two meet.
 */
#include "ElementsAccessible.h"

#include "ElementsChart.h"

#include "quiz/PeriodicTable.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>

namespace {

// One drilled element of the table; it has no object of its own.
class TElementItem final : public QAccessibleInterface {
public:
  TElementItem(TElementsChart* chart, int index) : Chart(chart), Index(index) {}

  // A reader may still hold an item once the chart is gone; the QPointer is then null and the item
  // reports itself invalid.
  bool isValid() const override { return !Chart.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Chart ? Chart->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Chart.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && Chart ? Chart->ItemName(Index) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!Chart) {
      return {};
    }
    // The cell may lie at fractions of a unit; toAlignedRect rounds outwards, so 10.4 to 59.6
    // becomes 10 to 60. Readers expect screen coordinates, hence mapToGlobal.
    const QRect cell = Chart->CellRect(quiz::AtomicNumberOf(Index)).toAlignedRect();
    return {Chart->mapToGlobal(cell.topLeft()), cell.size()};
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    // The current element stays selected when the chart loses the keyboard focus, but is focused
    // only while the chart has it.
    const bool current = Chart && Chart->Current() == Index;
    state.selected = current;
    state.focused = current && Chart->hasFocus();
    state.invisible = !Chart || !Chart->isVisible();
    return state;
  }

private:
  QPointer<TElementsChart> Chart;
  int Index;
};

class TElementsList final : public QAccessibleWidget {
public:
  explicit TElementsList(TElementsChart* chart) : QAccessibleWidget(chart, QAccessible::List) {}
  // The items were registered with Qt by id, and stay registered until deleted here. An id of 0
  // marks an item that was never made.
  ~TElementsList() override {
    for (const QAccessible::Id id : Ids) {
      if (id != 0) {
        QAccessible::deleteAccessibleInterface(id);
      }
    }
  }
  // A copy would hold the same ids and delete the items a second time.
  TElementsList(const TElementsList&) = delete;
  TElementsList& operator=(const TElementsList&) = delete;

  int childCount() const override { return quiz::ElementCount; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= quiz::ElementCount) {
      return nullptr;
    }
    // Made once and kept, so that a reader holds on to the same item.
    QAccessible::Id& id = Ids[static_cast<std::size_t>(index)];
    if (id == 0) {
      id = QAccessible::registerAccessibleInterface(new TElementItem(Chart(), index + 1));
    }
    return QAccessible::accessibleInterface(id);
  }
  // Looks only among items already made, and makes none: an interface that is not one of them
  // gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < Ids.size(); ++i) {
      if (Ids[i] != 0 && QAccessible::accessibleInterface(Ids[i]) == child) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    return Chart()->hasFocus() ? child(Chart()->Current() - 1) : nullptr;
  }
  // The point is in screen coordinates, like the items' rects. Gaps, the legend and elements
  // outside the drill give null.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int index = 0; index < quiz::ElementCount; ++index) {
      if (child(index)->rect().contains(x, y)) {
        return child(index);
      }
    }
    return nullptr;
  }

private:
  TElementsChart* Chart() const { return static_cast<TElementsChart*>(widget()); }

  // Mutable because child() is const yet stores the id of an item it has just made.
  mutable std::array<QAccessible::Id, quiz::ElementCount> Ids{};
};

// Qt offers the class names of other objects here too; null leaves those to other factories. The
// name match is what makes the cast below valid.
QAccessibleInterface* Interface(const QString& className, QObject* object) {
  if (className == QLatin1String(TElementsChart::staticMetaObject.className())) {
    return new TElementsList(static_cast<TElementsChart*>(object));
  }
  return nullptr;
}

} // namespace

void UseElementsAccessible() {
  // A static's initialiser runs once, so the factory is installed with the first chart and not
  // again for later ones.
  static const bool installed = [] {
    QAccessible::installFactory(Interface);
    return true;
  }();
  (void)installed;
}
