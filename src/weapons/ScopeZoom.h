#pragma once
// The magnifications a rifle's scope steps through. The first is the weapon's own (its aim field
// of view); the template lists the higher ones. The mouse wheel steps up and down, Z (a
// controller's right shoulder button) goes round them, and the hunt display's two touch
// buttons step too. A new rig starts at the weapon's own, so a hunt that never zooms sees
// exactly what it always saw.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class GameObject;

class ScopeZoom : public Component {
 public:
  std::vector<float> magnifications;  // above the weapon's own, lowest first
  // What the scope's ring and reticle hang from in front of the camera: drawn for the weapon's
  // own field of view, it shrinks as the view narrows so the ring keeps its size on the screen.
  Ref<GameObject> sightFit;

  // How many steps there are, the weapon's own included.
  int steps() const { return 1 + static_cast<int>(magnifications.size()); }
  int step() const { return step_; }
  // Moves `by` steps, held within the first and the last.
  void StepBy(int by);
  // The next step, back to the first after the last.
  void StepRound();

  // The field of view for the step in use, for a weapon whose own aim field of view is `ownFov`
  // and whose view with the scope down is `hipFov`.
  float Fov(float ownFov, float hipFov) const;
  // The magnification of the step in use against the view with the scope down.
  float Magnification(float ownFov, float hipFov) const;
  // The magnification of a field of view `fov` against `hipFov`.
  static float MagnificationOf(float fov, float hipFov);

  // How large the ring must be drawn at `fov` to look as it does at `ownFov` (at most 1: the
  // ring is never drawn larger than its own).
  static float FitScale(float fov, float ownFov);

  void update() override;
  void lateUpdate() override;

 private:
  int step_ = 0;
  float wheelLeft_ = 0;  // scrolling not yet made into a step
};

}  // namespace ws
