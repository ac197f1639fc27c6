#pragma once
// Base of the components that arrange the active children of an element: rows, columns and
// grids. The layout pass calls arrange() before it lays out the children; arranged children are
// anchored at the top left of the group, so positions count from there.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiRect.h"

namespace ws {

class RectTransform;

class LayoutGroup : public Component {
 public:
  Vec4 padding{0};  // left, right, top, bottom
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children within the group's rectangle `rect` (own space).
  virtual void arrange(const UiRect& rect) = 0;
  // The size the children need, padding included.
  virtual Vec2 preferredSize() = 0;

 protected:
  // The active children, in a list the group keeps (valid until the next call), so arranging
  // every frame allocates nothing.
  const std::vector<RectTransform*>& arrangedChildren() const;
  // Puts a child at `position` (from the top-left corner of the group's rectangle `rect`, along
  // `axis`, growing right or down) with `size`.
  static void placeChild(RectTransform& child, const UiRect& rect, int axis, float position, float size);
  float paddingStart(int axis) const { return axis == 0 ? padding.x : padding.z; }
  float paddingTotal(int axis) const { return axis == 0 ? padding.x + padding.y : padding.z + padding.w; }
  float alignment(int axis) const {
    return axis == 0 ? horizontalFraction(childAlignment) : verticalFraction(childAlignment);
  }

 private:
  mutable std::vector<RectTransform*> arranged_;
};

}  // namespace ws
