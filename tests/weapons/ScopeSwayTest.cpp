// The scoped view of a shipped rifle sways in a Realistic hunt: a little at rest, more just
// after a fast turn, hardly at all with the breath held (left Shift, a controller's left
// shoulder) for three seconds, then more for two while the breath comes back. A Classic hunt
// never sways.
#include <cmath>

#include "WeaponWorld.h"
#include "core/HuntMode.h"
#include "platform/input/GamepadMapper.h"
#include "weapons/ScopeSway.h"

namespace ws::test {
namespace {

class SwayingScope : public WeaponWorld {
 protected:
  ScopeSway* sway() const { return weapon->getComponent<ScopeSway>(); }
  void loadIn(const char* mode) {
    engine->settings().set(HuntMode::kKey, mode);
    loadRig(1000);
    ASSERT_NE(sway(), nullptr) << "the rifle's template gives it its sway";
    finger().press(centre());
    framesUntil([this] { return weapon->isAiming && finger().idle(); }, 60);
  }
  // How far the camera looks away from the arms, degrees.
  float drift() const { return math::angle(camera->transform().localRotation(), Quat(1, 0, 0, 0)); }
  // The root mean square of the drift over `seconds`.
  float driftOver(float seconds) {
    double sum = 0;
    const int n = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < n; ++i) {
      frames(1);
      sum += static_cast<double>(drift() * drift());
    }
    return static_cast<float>(std::sqrt(sum / n));
  }
};

TEST_F(SwayingScope, AClassicScopeNeverSways) {
  loadIn(HuntMode::kClassic);
  EXPECT_EQ(driftOver(4), 0);
}

TEST_F(SwayingScope, AHeldBreathSteadiesForThreeSecondsThenTheViewSwaysMoreForTwo) {
  loadIn(HuntMode::kRealistic);
  frames(60);
  const float atRest = driftOver(3);
  EXPECT_GT(atRest, 0.05f) << "a Realistic scope drifts a little at rest";
  EXPECT_LT(atRest, 0.6f) << "but only a little";
  struct Phase {
    const char* what;
    float seconds;
    ScopeSway::Breath breath;
    float least, most;  // of the drift against the drift at rest
  };
  const Phase phases[] = {
      {"held", 2.8f, ScopeSway::Breath::Held, 0, 0.5f},
      {"winded", 1.8f, ScopeSway::Breath::Winded, 1.2f, 4},
      {"free again", 3, ScopeSway::Breath::Free, 0.5f, 2},
  };
  finger().keyDown(Key::LeftShift);
  frames(20);  // the view settles into the held breath
  for (const Phase& p : phases) {
    EXPECT_EQ(sway()->breath(), p.breath) << p.what;
    const float rms = driftOver(p.seconds);
    EXPECT_GE(rms, atRest * p.least) << p.what;
    EXPECT_LE(rms, atRest * p.most) << p.what;
    if (p.breath == ScopeSway::Breath::Held) frames(20);
    if (p.breath == ScopeSway::Breath::Winded) {
      finger().keyUp(Key::LeftShift);
      frames(20);
    }
  }
}

TEST_F(SwayingScope, AFastTurnShakesTheViewAndTheControllersLeftShoulderHoldsTheBreath) {
  loadIn(HuntMode::kRealistic);
  frames(60);
  const float atRest = driftOver(2);
  // A quick drag to the side with the scope up, then the finger rests.
  finger().dragBy(Vec2(500, 0), 10);
  frames(10);
  EXPECT_GT(driftOver(0.8f), atRest * 1.2f) << "just after the turn";
  frames(180);
  engine->system<InputSystem>().submit(InputEvent::gamepadButton(GamepadMapper::LeftShoulder, true));
  frames(3);
  EXPECT_EQ(sway()->breath(), ScopeSway::Breath::Held);
  engine->system<InputSystem>().submit(InputEvent::gamepadButton(GamepadMapper::LeftShoulder, false));
  frames(3);
  EXPECT_EQ(sway()->breath(), ScopeSway::Breath::Winded) << "let go early, the breath still has to come back";
}

}  // namespace
}  // namespace ws::test
