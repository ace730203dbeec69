#pragma once
// Anchors: children keep their design distances to the edges of their parent that they are anchored
// to. Anchored to both opposite edges a child stretches; to the right or bottom edge only it moves.
// The owner calls Apply whenever the parent's size changes.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

namespace platform {

struct TAnchors {
  bool Left = true;
  bool Top = true;
  bool Right = false;
  bool Bottom = false;
};

class Anchors final {
public:
  // designSize is the parent's size for which the children's positions were designed.
  explicit Anchors(QSize designSize) : DesignSize(designSize) {}

  // Records the child's present geometry as its design geometry.
  void Anchor(QWidget* child, TAnchors anchors);
  void Apply(QSize parentSize) const;

private:
  struct TEntry {
    QPointer<QWidget> Child;
    TAnchors Edges;
    QRect Design;
  };

  QSize DesignSize;
  std::vector<TEntry> Entries;
};

} // namespace platform
