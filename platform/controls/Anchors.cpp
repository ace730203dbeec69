/*
 * Each child's new place is worked out from its recorded design rectangle and the parent's growth
 * since the design size, never from where the child is now, so repeated resizes do not drift.
 */
#include "Anchors.h"

#include <utility>

namespace platform {

namespace {
// The new start and length along one axis.
std::pair<int, int> Place(int start, int length, bool nearEdge, bool farEdge, int growth) {
  // Grown by 20, start 10 and length 50 become 10 and 70.
  if (farEdge && nearEdge) {
    return {start, length + growth};
  }
  if (farEdge) {
    return {start + growth, length};
  }
  return {start, length};
}
} // namespace

void Anchors::Anchor(QWidget* child, TAnchors anchors) { Entries.push_back({child, anchors, child->geometry()}); }

void Anchors::Apply(QSize parentSize) const {
  const QSize growth = parentSize - DesignSize;
  for (const TEntry& entry : Entries) {
    // The QPointer turns null once its child is deleted.
    if (!entry.Child) {
      continue;
    }
    const auto [x, width] =
        Place(entry.Design.x(), entry.Design.width(), entry.Edges.Left, entry.Edges.Right, growth.width());
    const auto [y, height] =
        Place(entry.Design.y(), entry.Design.height(), entry.Edges.Top, entry.Edges.Bottom, growth.height());
    entry.Child->setGeometry(x, y, width, height);
  }
}

} // namespace platform
