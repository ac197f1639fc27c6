/*
 * Collects the children a layout group arranges and writes each one's anchors, size and position,
 * one axis at a time.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ws {

const std::vector<RectTransform*>& LayoutGroup::arrangedChildren() const {
  arranged_.clear();
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    arranged_.push_back(&RectTransform::of(go));
  }
  return arranged_;
}

void LayoutGroup::placeChild(RectTransform& child, const UiRect& rect, int axis, float position, float size) {
  Vec2 anchor(0, 1);
  child.anchorMin[axis] = anchor[axis];
  child.anchorMax[axis] = anchor[axis];
  child.sizeDelta[axis] = size;
  Vec2 p = child.anchoredPositionWithin(rect);
  // Anchored positions refer to the pivot and y points up: position 10, size 100 and pivot 0.5
  // give 60 across, -60 down.
  p[axis] = axis == 0 ? position + size * child.pivot.x : -(position + size * (1 - child.pivot.y));
  child.setAnchoredPositionWithin(p, rect);
}

}  // namespace ws
