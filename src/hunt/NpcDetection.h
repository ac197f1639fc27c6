#pragma once
// The animal-finder arrow of the hunt interface: tracks the nearest living animal and, while the
// animal is away from the middle of the view (scoped or not), points at it from the screen's
// edge, 50 pixels inside it. An animal in view is never covered: the arrow stays short of it by
// its size on the screen, and goes when the animal is in the middle of the view or fills it.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class AINPC;
class Camera;
class GameObject;

class NpcDetection : public Component {
 public:
  Ref<AINPC> target;
  float x = 0;  // half the screen width in pixels
  float y = 0;  // half the screen height in pixels
  Vec3 targetUIPos{0};
  Vec3 uipos{0};
  Ref<GameObject> rotateObj;  // the arrow image
  Ref<Camera> UICamera;

  // Share of the half screen height around the middle where an animal needs no pointing.
  static constexpr float kCentreShare = 0.15f;
  static constexpr float kEdge = 50;  // pixels the arrow keeps inside the screen's edges
  static constexpr float kGap = 60;   // pixels between the arrow and an animal in view

  void start() override;
  void onEnable() override;
  void update() override;

 private:
  void ChooseTarget();
  // The direction from the screen's middle and how far along it the arrow stands; false when
  // it is not to be shown.
  bool Place(const AINPC& animal, const Camera& view, Vec2& towards, float& along) const;
  Vec3 AimPoint(const AINPC& animal) const;
  float ScreenRadius(const AINPC& animal, const Camera& view) const;
};

}  // namespace ws
