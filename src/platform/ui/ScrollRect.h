#pragma once
// A view that the player drags to scroll its content: horizontally, vertically or both, free,
// clamped to the content's edges or springing back past them, and coasting on after release.
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiRect.h"

namespace ws {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when not set
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second of coasting
  Vec2 velocity{0};                 // canvas units per second
  float scrollSensitivity = 90;     // canvas units one step of the mouse wheel moves the content
  UiEvent<Vec2> onValueChanged;     // the normalised position, after each move

  bool isDragging() const { return dragging_; }
  void stopMovement() { velocity = Vec2(0); }
  // 0 at the left (bottom) end of the content, 1 at the right (top) end.
  Vec2 normalizedPosition();
  void setNormalizedPosition(Vec2 p);

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;
  void lateUpdate() override;

 private:
  RectTransform& view() const;
  // The content's bounds and the view's, both in the view's space.
  void bounds(UiRect& contentBounds, UiRect& viewBounds) const;
  // How far the content must move to be back in bounds after moving by `delta`.
  Vec2 offsetFor(Vec2 delta) const;
  void setContentPosition(Vec2 p);
  bool pointerLocal(const PointerEventData& e, Vec2& local) const;
  // The wheel over the view scrolls it (vertically, or across when it only scrolls across),
  // never past the content's ends.
  void scrollFromWheel();
  bool pointerOver() const;

  bool dragging_ = false;
  Vec2 pointerStart_{0};
  Vec2 contentStart_{0};
  Vec2 previousPosition_{0};
};

}  // namespace ws
