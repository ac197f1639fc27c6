/*
 * Scrolls content behind a view by changing the content's anchored position. Dragging, the wheel,
 * coasting and the pull back to an edge all end in setContentPosition(), which holds locked axes
 * and tells listeners. Limits come from offsetFor(), which compares the rectangles bounds() gives
 * in the view's space. While a drag lasts, lateUpdate() only measures the velocity; once it ends,
 * lateUpdate() moves the content with it.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ws {

namespace {

// How far content dragged `overStretch` past its edge is shown to have moved: less and less.
float rubber(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows towards viewSize without reaching it: 100 past the edge of a view of 400 shows as about
  // 48.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

UiRect boundsOfCorners(const Vec3* corners) {
  UiRect r{Vec2(corners[0]), Vec2(corners[0])};
  for (int i = 1; i < 4; ++i) {
    r.min = glm::min(r.min, Vec2(corners[i]));
    r.max = glm::max(r.max, Vec2(corners[i]));
  }
  return r;
}

}  // namespace

RectTransform& ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return *v;
  return RectTransform::of(gameObject());
}

// Gives both rectangles in the view's own space; without content they are equal, which leaves
// nothing to scroll.
void ScrollRect::bounds(UiRect& contentBounds, UiRect& viewBounds) const {
  RectTransform& v = view();
  viewBounds = v.rect();
  RectTransform* c = content.get();
  if (!c) {
    contentBounds = viewBounds;
    return;
  }
  // Both sit under the same canvas, so going through world space cancels whatever is above it.
  Vec3 corners[4];
  c->worldCorners(corners);
  for (Vec3& p : corners) p = v.transform().inverseTransformPoint(p);
  contentBounds = boundsOfCorners(corners);
  // Content smaller than the view stays where its pivot puts it.
  Vec2 excess = viewBounds.size() - contentBounds.size();
  for (int axis = 0; axis < 2; ++axis)
    if (excess[axis] > 0) {
      // Widens the bounds to the view's size, split by the pivot: content 200 high in a view of
      // 300 with pivot y 1 gets all 100 added below, so its top edge is the one held to the view.
      contentBounds.min[axis] -= excess[axis] * c->pivot[axis];
      contentBounds.max[axis] += excess[axis] * (1 - c->pivot[axis]);
    }
}

// The correction to add after moving the content by `delta` so that no gap shows at an edge. With
// the view at 0..300 and content at -200..300, a delta of 250 puts the lower edge at 50, so the
// result is -50. bounds() makes the content at least as large as the view, so only one edge can
// have a gap.
Vec2 ScrollRect::offsetFor(Vec2 delta) const {
  Vec2 offset(0);
  if (movementType == MovementType::Unrestricted) return offset;
  UiRect contentBounds, viewBounds;
  bounds(contentBounds, viewBounds);
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float min = contentBounds.min[axis] + delta[axis];
    float max = contentBounds.max[axis] + delta[axis];
    if (min > viewBounds.min[axis] + 0.001f)
      offset[axis] = viewBounds.min[axis] - min;
    else if (max < viewBounds.max[axis] - 0.001f)
      offset[axis] = viewBounds.max[axis] - max;
  }
  return offset;
}

void ScrollRect::setContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  // Listeners hear only of real changes, though lateUpdate() may call this with the same position.
  if (p == now) return;
  c->setAnchoredPosition(p);
  onValueChanged.invoke(normalizedPosition());
}

bool ScrollRect::pointerLocal(const PointerEventData& e, Vec2& local) const {
  return engine().system<UiSystem>().screenToLocal(view().gameObject(), e.position, local);
}

void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity = Vec2(0); }

void ScrollRect::onBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::Button::Left || !isActiveAndEnabled() || !content) return;
  // From the press, so the content stays under the finger through the drag threshold.
  PointerEventData atPress = e;
  atPress.position = e.pressPosition;
  if (!pointerLocal(atPress, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  // Set last, so onDrag() ignores a drag whose press point could not be mapped into the view.
  dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Vec2 local;
  if (!pointerLocal(e, local)) return;
  // Counted from the start of the drag rather than added up per event, so the pull past an edge is
  // known in full each time.
  Vec2 position = contentStart_ + (local - pointerStart_);
  Vec2 offset = offsetFor(position - content->anchoredPosition());
  // This puts the content exactly at the edge; Elastic then gives back a reduced part of the pull.
  // `offset` points against the pull, hence the subtraction.
  position += offset;
  if (movementType == MovementType::Elastic) {
    Vec2 viewSize = view().rect().size();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= rubber(offset[axis], viewSize[axis]);
  }
  setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
  if (e.button == PointerEventData::Button::Left) dragging_ = false;
}

bool ScrollRect::pointerOver() const {
  const InputSystem* input = engine().findSystem<InputSystem>();
  const UiSystem* ui = engine().findSystem<UiSystem>();
  if (!input || !ui) return false;
  // Climbs from the topmost object hit, so the pointer may be over any descendant, but an element
  // from elsewhere lying on top blocks the wheel.
  for (GameObject* hit = ui->frame().raycast(input->mousePosition()); hit;
       hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr)
    if (hit == &gameObject()) return true;
  return false;
}

void ScrollRect::scrollFromWheel() {
  const InputSystem* input = engine().findSystem<InputSystem>();
  RectTransform* c = content.get();
  if (!input || !c || dragging_ || input->mouseScrollDelta().y == 0 || !pointerOver()) return;
  const float step = -input->mouseScrollDelta().y * scrollSensitivity;  // the wheel down shows what lies below
  Vec2 delta = vertical ? Vec2(0, step) : Vec2(-step, 0);
  // Limited at once in Elastic mode too, so the wheel does not stretch content past its edge.
  delta += offsetFor(delta);
  velocity = Vec2(0);
  setContentPosition(c->anchoredPosition() + delta);
}

void ScrollRect::lateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  // A view just shown has not been laid out yet: its places are not known, so nothing is out of bounds.
  if (c->laidOutRect().empty() || view().laidOutRect().empty()) return;
  scrollFromWheel();
  float dt = engine().time().unscaledDeltaTime();
  Vec2 position = c->anchoredPosition();
  Vec2 offset = offsetFor(Vec2(0));
  if (!dragging_ && dt > 0 && (offset != Vec2(0) || velocity != Vec2(0))) {
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float v = velocity[axis];
        // The target is the edge. `v` goes in as the current velocity and comes back updated, so
        // coasting content runs into the spring without a jump in speed.
        position[axis] = math::smoothDamp(position[axis], position[axis] + offset[axis], v, elasticity,
                                          std::numeric_limits<float>::infinity(), dt);
        velocity[axis] = std::abs(v) < 1 ? 0 : v;
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.25, two steps of half a second halve the speed twice.
        velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[axis]) < 1) velocity[axis] = 0;
        position[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += offsetFor(position - c->anchoredPosition());
    setContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vec2 now = c->anchoredPosition();
    // Blends in the latest speed, with a weight of 20% for a frame of 0.02 s. Holding the pointer
    // still before letting go therefore lets the velocity fade instead of throwing the content.
    velocity = glm::mix(velocity, (now - previousPosition_) / dt, std::min(1.0f, dt * 10));
  }
  // Recorded outside drags as well, so the first frame of a drag measures only its own movement.
  previousPosition_ = c->anchoredPosition();
}

Vec2 ScrollRect::normalizedPosition() {
  UiRect contentBounds, viewBounds;
  bounds(contentBounds, viewBounds);
  Vec2 out(0);
  for (int axis = 0; axis < 2; ++axis) {
    float room = contentBounds.size()[axis] - viewBounds.size()[axis];
    if (room <= 0) {
      out[axis] = viewBounds.min[axis] > contentBounds.min[axis] ? 1.0f : 0.0f;
      continue;
    }
    // 0 when the lower or left edges meet, 1 when the upper or right ones do: view 0..300 and
    // content -200..300 give 200 / 200 = 1.
    out[axis] = (viewBounds.min[axis] - contentBounds.min[axis]) / room;
  }
  return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  UiRect contentBounds, viewBounds;
  bounds(contentBounds, viewBounds);
  Vec2 position = c->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    float room = contentBounds.size()[axis] - viewBounds.size()[axis];
    if (room <= 0) continue;
    // The reverse of normalizedPosition(): 0.5 with 200 of room wants the content's lower edge 100
    // below the view's. Values outside 0..1 are not limited here.
    float wantedMin = viewBounds.min[axis] - p[axis] * room;
    position[axis] += wantedMin - contentBounds.min[axis];
  }
  setContentPosition(position);
  // Otherwise earlier coasting would carry the content away from the place just set.
  velocity = Vec2(0);
}

}  // namespace ws
