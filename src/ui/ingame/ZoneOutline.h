#pragma once
// The outline of the hit zone a Realistic bullet-camera shot is about to strike, drawn over the
// view so it shows through the animal's body: the twelve edges of the zone's box as seen from
// the bullet camera. Hidden at any other time (and so always in a Classic hunt).
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Camera;
class HitZone;
class RectTransform;

class ZoneOutline : public Component {
 public:
  Vec4 color{1, 0.84f, 0.25f, 0.95f};
  float thickness = 4;  // canvas units

  // The corners of the zone's collider in the world: its box, or the box round a capsule.
  static std::array<Vec3, 8> Corners(const HitZone& zone);
  // Whether the edges are up.
  bool shown() const { return shown_; }

  void awake() override;
  void lateUpdate() override;

 private:
  void Show(const HitZone& zone, const Camera& camera);
  void Hide();

  std::vector<Ref<RectTransform>> edges_;
  bool shown_ = false;
};

}  // namespace ws
