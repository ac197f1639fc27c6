#pragma once
// Where a shot that met nothing living struck, shown so the hunter can correct: a puff of dust
// on the ground, a splash on water, a dark mark on wood, each large enough to be seen through
// the scope at its range, and "Miss" on the hunt display for a moment. On the rig's root; the
// weapon calls Show() for every shot that hits no animal.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

namespace ws {

class CanvasGroup;
class PhysicsWorld;

class MissMarks : public Component {
 public:
  enum class Surface { Ground, Water, Wood };
  struct Strike {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    Surface surface = Surface::Ground;
    float distance = 0;
  };

  TemplateRef groundMark;
  TemplateRef waterMark;
  TemplateRef woodMark;
  float growFrom = 60;         // metres beyond which a mark grows with its range
  Ref<CanvasGroup> notice;     // "Miss" on the hunt display
  float noticeSeconds = 1.2f;  // shown in full, then faded out over a quarter of a second

  // Where a shot along `line` (the bullet's points, muzzle first) strikes something that is not
  // an animal: the first solid surface or water surface on the way, if any.
  static std::optional<Strike> Find(PhysicsWorld& physics, const std::vector<Vec3>& line,
                                    const std::vector<float>& waterHeights);
  // What a struck object is made of: its (or a parent's) material, else ground.
  static Surface SurfaceOf(const GameObject& struck);

  // Marks where a shot along `line` struck and says "Miss".
  void Show(const std::vector<Vec3>& line);
  // The mark the last Show() left, if any.
  GameObject* lastMark() const { return lastMark_.get(); }
  bool noticeShown() const;

  void start() override;
  void lateUpdate() override;

 private:
  // Heights of the hunting ground's water surfaces.
  std::vector<float> WaterHeights() const;
  const TemplateRef& MarkFor(Surface surface) const;
  void Leave(const Strike& strike);

  float noticeLeft_ = 0;
  Ref<GameObject> lastMark_;
};

}  // namespace ws
