/*
 * Computes an element's rectangle from its parent's and keeps its anchored position in step with
 * the transform. Each placement records the local position it wrote in placedAt_; a different
 * value found later means other code moved the element, and that move is turned into a new
 * anchored position. Rectangles are relative to the pivot, so their origin is the element's local
 * position.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"

namespace ws {

RectTransform& RectTransform::of(GameObject& go) {
  if (auto* r = go.getComponent<RectTransform>()) return *r;
  return *go.addComponent<RectTransform>();
}

UiRect RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  if (!parent) return {};
  auto* r = parent->gameObject().getComponent<RectTransform>();
  return r ? r->rect() : UiRect{};
}

UiRect RectTransform::rect() const { return rectWithin(parentRect()); }

UiRect RectTransform::rectWithin(const UiRect& parentRect) const {
  // The anchors' span of the parent plus the delta: a 400 wide parent, anchors 0 to 1 and delta
  // -20 give 380, running from -190 to 190 with a centred pivot.
  Vec2 size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
  Vec2 min = -pivot * size;
  return {min, min + size};
}

Vec2 RectTransform::anchorReference(const UiRect& parentRect) const {
  // The pivot's fraction of the way between the anchors; with anchors 0 to 1 and pivot 0.5 this is
  // the parent's centre.
  return parentRect.at(anchorMin + (anchorMax - anchorMin) * pivot);
}

bool RectTransform::movedSinceLayout() const {
  Vec2 local(transform().localPosition());
  // Never placed: content leaves the local position at zero and uses the anchored position.
  if (placedAt_.x == kNotPlaced) return local != Vec2(0);
  return local != placedAt_;
}

Vec2 RectTransform::anchoredPositionWithin(const UiRect& parentRect) const {
  if (!movedSinceLayout()) return anchoredPosition_;
  return Vec2(transform().localPosition()) - anchorReference(parentRect);
}

void RectTransform::setAnchoredPositionWithin(Vec2 position, const UiRect& parentRect) {
  anchoredPosition_ = position;
  writeLocalPosition(anchorReference(parentRect) + position);
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
  UiRect parent = parentRect();
  // Solves the size formula of rectWithin() for the delta: size 300 in a 400 wide parent with
  // anchors 0 to 1 needs -100.
  sizeDelta[axis] = size - parent.size()[axis] * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::applyLayout(const UiRect& parentRect) {
  Vec2 reference = anchorReference(parentRect);
  // An outside move must be taken over before the write below, which would otherwise put the
  // element back.
  if (movedSinceLayout()) anchoredPosition_ = Vec2(transform().localPosition()) - reference;
  writeLocalPosition(reference + anchoredPosition_);
  laidOut_ = rectWithin(parentRect);
}

void RectTransform::keepPlacement(const UiRect& parentRect) {
  Vec2 local(transform().localPosition());
  anchoredPosition_ = local - anchorReference(parentRect);
  // Marks the current position as placed, so it does not count as a move later.
  placedAt_ = local;
  laidOut_ = rectWithin(parentRect);
}

void RectTransform::writeLocalPosition(Vec2 xy) {
  Vec3 local = transform().localPosition();
  // Leaves the transform alone when nothing changed, and preserves its z.
  if (local.x != xy.x || local.y != xy.y) transform().setLocalPosition(Vec3(xy, local.z));
  placedAt_ = xy;
}

void RectTransform::worldCorners(Vec3 out[4]) const {
  UiRect r = rect();
  const Transform& t = transform();
  out[0] = t.transformPoint(Vec3(r.min.x, r.min.y, 0));
  out[1] = t.transformPoint(Vec3(r.min.x, r.max.y, 0));
  out[2] = t.transformPoint(Vec3(r.max.x, r.max.y, 0));
  out[3] = t.transformPoint(Vec3(r.max.x, r.min.y, 0));
}

}  // namespace ws
