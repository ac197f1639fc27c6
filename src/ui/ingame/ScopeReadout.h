#pragma once
// The Realistic part of the hunt display: the wind as an arrow (pointing where it blows, seen
// from the hunter) and its speed, and with the scope up the range to what the crosshair is on
// and holdover marks below the crosshair, one per 100 m beyond the rifle's zero. A Classic
// hunt shows none of it.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Camera;
class GameObject;
class RectTransform;
class Text;
class WeaponBasic;
struct Gun;

class ScopeReadout : public Component {
 public:
  static constexpr float kZeroRange = 100;  // metres the rifles are sighted in at

  Ref<GameObject> wind;            // the wind's panel
  Ref<RectTransform> windArrow;    // drawn pointing up: the wind blowing away from the hunter
  Ref<Text> windSpeed;
  Ref<GameObject> scope;           // range and marks, shown with the scope up
  Ref<Text> range;
  std::vector<Ref<RectTransform>> holdover;  // marks for 200, 300, 400 m...

  // The angle (degrees) below the sight line at which `gun`, zeroed at kZeroRange, strikes at
  // `metres`.
  static float HoldoverAngle(const Gun& gun, float metres);
  // That angle as a height below the crosshair, in units of the 1080-high hunt canvas, for a
  // vertical field of view `fov`.
  static float HoldoverOffset(float angle, float fov);

  void start() override;
  void lateUpdate() override;

 private:
  // The camera the hunter looks through: the hunt display's if it names one, else the rig's.
  static Camera* SightCamera(WeaponBasic* weapon);
  void ShowWind(const Camera& camera);
  // The range, and the holdover marks when the weapon's shot falls.
  void ShowScope(const Camera& camera, const Gun& gun, bool falling);

  bool realistic_ = false;
  Vec3 wind_{0};
  int32_t anglesOf_ = -1;  // the weapon the angles were worked out for
  std::vector<float> angles_;
};

}  // namespace ws
