#pragma once
// After a hint or a lure, the animals the hunter cannot see (behind him or beyond the sides of
// the view) get a marker at the screen's left or right edge, on the side he would turn to, for
// a few seconds. On the hunt display, on every platform.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Camera;
class GameObject;

class BehindMarkers : public Component {
 public:
  Ref<GameObject> marker;    // the first marker, copied for each further animal
  float showSeconds = 10;    // how long after the hint or lure
  float edgeInset = 60;      // canvas units between a marker and the screen's side
  float heightRange = 320;   // canvas units above and below the middle a marker may go

  // Where the marker for an animal at `world` goes, in canvas units from the middle, for a
  // display `size` canvas units large; none when the animal is in view.
  static std::optional<Vec2> PlaceFor(const Camera& camera, Vec3 world, Vec2 size, float inset, float heightRange);
  // How many markers show now.
  int shown() const;

  void start() override;
  void lateUpdate() override;

 private:
  // A hint runs, or a lure was bought within showSeconds.
  bool Due() const;
  GameObject* MarkerAt(size_t index);
  void HideFrom(size_t index);

  std::vector<Ref<GameObject>> markers_;
};

}  // namespace ws
