#pragma once
// The rectangle of an interface element, placed within its parent's rectangle by anchors (points
// of the parent given as fractions of its size), a pivot (the point of its own rectangle that
// the position refers to), a size delta and an anchored position, all in canvas units.
//
// The game object's transform stays the one truth for where the element is: laying out writes
// its local position (the pivot relative to the parent's pivot), and a local position written by
// game code or a tween since the last layout becomes the new anchored position. So an element
// anchored to the right edge follows that edge when the window is resized, and moving it through
// its transform works as for any other object.
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace ws {

class ComponentRegistry;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // The RectTransform of `go`, or one added to it when it has none.
  static RectTransform& of(GameObject& go);

  Vec2 anchoredPosition() const { return anchoredPositionWithin(parentRect()); }
  void setAnchoredPosition(Vec2 position) { setAnchoredPositionWithin(position, parentRect()); }
  // The same for a parent rectangle already known (layout groups place many children).
  Vec2 anchoredPositionWithin(const UiRect& parentRect) const;
  void setAnchoredPositionWithin(Vec2 position, const UiRect& parentRect);
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Sets the size along one axis (0 horizontal, 1 vertical) whatever the anchors.
  void setSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in its own space, relative to the pivot, computed from the parent now.
  UiRect rect() const;
  Vec2 size() const { return rect().size(); }
  UiRect rectWithin(const UiRect& parentRect) const;
  // The parent's rectangle, or an empty one at the parent's origin when it is no interface element.
  UiRect parentRect() const;
  // The corners in world space: bottom left, top left, top right, bottom right.
  void worldCorners(Vec3 out[4]) const;

  // Layout pass: places the element within `parentRect` and remembers its rectangle.
  void applyLayout(const UiRect& parentRect);
  const UiRect& laidOutRect() const { return laidOut_; }
  // Layout pass for an element placed by other means (a root canvas): keeps where it is.
  void keepPlacement(const UiRect& parentRect);

 private:
  friend void registerUiComponents(ComponentRegistry&);
  static constexpr float kNotPlaced = -1e30f;

  Vec2 anchorReference(const UiRect& parentRect) const;
  // True when the local position was written since the element was last placed.
  bool movedSinceLayout() const;
  void writeLocalPosition(Vec2 xy);

  Vec2 anchoredPosition_{0, 0};
  // The local position the last layout wrote (copied with clones, so a clone that is moved
  // before its first layout keeps the move).
  Vec2 placedAt_{kNotPlaced, kNotPlaced};
  UiRect laidOut_;
};

}  // namespace ws
