// Zooming a shipped rifle's scope: the wheel steps between the weapon's own magnification and
// the higher ones its template lists, Z (a controller's right shoulder button) goes round them,
// a touch screen gets two buttons beside the scope, and the hunt display reads the step out.
#include <cmath>

#include "WeaponWorld.h"
#include "platform/input/GamepadMapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ingame/ScopeZoomPanel.h"
#include "weapons/ScopeZoom.h"
#include "weapons/ScopedRifle.h"

namespace ws::test {
namespace {

class ScopeZooming : public WeaponWorld {
 protected:
  ScopeZoom* zoom() const { return weapon->getComponent<ScopeZoom>(); }
  ScopeZoomPanel* panel() const { return engine->findObjectOfType<ScopeZoomPanel>(); }
  ScopedWeapon* scoped() const { return dynamic_cast<ScopedWeapon*>(weapon); }
  InputSystem& input() { return engine->system<InputSystem>(); }
  void raiseScope() {
    finger().press(centre());
    framesUntil([this] { return weapon->isAiming && finger().idle(); }, 60);
  }
  void wheel(float notches) {
    input().submit(InputEvent::scrolled(Vec2(0, notches)));
    frames(1);
  }
  // The scope's field of view once the camera has eased to it.
  float settledFov() {
    frames(90);
    return camera->fieldOfView;
  }
  // The magnification the camera shows against the view with the scope down.
  float shownMagnification() { return ScopeZoom::MagnificationOf(settledFov(), scoped()->defaultFov); }

  std::string readout() const {
    ScopeZoomPanel* p = panel();
    return p && p->readout->activeInHierarchy() ? p->magnification->text : "";
  }
};

struct WheelCase {
  int gun;
  std::vector<float> wheel;     // notches, one a frame
  std::vector<float> expected;  // magnification after each (0: the weapon's own)
  std::vector<std::string> shown;
};

class WheelZoom : public ScopeZooming, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelZoom, StepsThroughTheRiflesMagnificationsAndTheReadoutShowsThem) {
  const WheelCase& c = GetParam();
  loadRig(c.gun);
  ASSERT_NE(zoom(), nullptr) << "the rifle's template gives its scope a zoom";
  auto* rifle = dynamic_cast<ScopedRifle*>(weapon);
  ASSERT_NE(rifle, nullptr);
  raiseScope();
  const float own = ScopeZoom::MagnificationOf(rifle->aimFOV, rifle->defaultFov);
  EXPECT_NEAR(shownMagnification(), own, 0.05f) << "a new rig starts at the weapon's own";
  for (size_t i = 0; i < c.wheel.size(); ++i) {
    wheel(c.wheel[i]);
    const float wanted = c.expected[i] == 0 ? own : c.expected[i];
    EXPECT_NEAR(shownMagnification(), wanted, 0.05f) << "after notch " << i;
    EXPECT_EQ(readout(), c.shown[i]) << "after notch " << i;
    // The ring in front of the camera shrinks as the view narrows, so it looks the same size.
    const float ringOnScreen = zoom()->sightFit->transform().localScale().x / std::tan(glm::radians(camera->fieldOfView) / 2);
    EXPECT_NEAR(ringOnScreen, 1 / std::tan(glm::radians(rifle->aimFOV) / 2), 0.01f) << "after notch " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedRifles, WheelZoom,
    ::testing::Values(WheelCase{1000, {1, 1, 1, -1, -1, -1}, {4, 6, 6, 4, 0, 0}, {"4.0×", "6.0×", "6.0×", "4.0×", "2.6×", "2.6×"}},
                      WheelCase{1003, {1, 1, 1, 1, -1}, {6, 9, 12, 12, 9}, {"6.0×", "9.0×", "12.0×", "12.0×", "9.0×"}}),
    [](const auto& info) { return "Weapon" + std::to_string(info.param.gun); });

TEST_F(ScopeZooming, ZAndTheControllersRightShoulderGoRoundTheStepsAndTheClassicViewIsKeptUntilThen) {
  loadRig(1000);
  auto* rifle = dynamic_cast<ScopedRifle*>(weapon);
  ASSERT_NE(rifle, nullptr);
  raiseScope();
  EXPECT_NEAR(settledFov(), rifle->aimFOV, 0.01f) << "unzoomed, the scope is the weapon's own";
  struct Step {
    const char* what;
    InputEvent down, up;
    int step;
  };
  const Step steps[] = {
      {"Z", InputEvent::keyDown(Key::Z), InputEvent::keyUp(Key::Z), 1},
      {"right shoulder", InputEvent::gamepadButton(GamepadMapper::RightShoulder, true),
       InputEvent::gamepadButton(GamepadMapper::RightShoulder, false), 2},
      {"Z past the last", InputEvent::keyDown(Key::Z), InputEvent::keyUp(Key::Z), 0},
  };
  for (const Step& s : steps) {
    input().submit(s.down);
    frames(3);
    input().submit(s.up);
    frames(3);
    EXPECT_EQ(zoom()->step(), s.step) << s.what;
  }
  EXPECT_NEAR(settledFov(), rifle->aimFOV, 0.01f) << "round to the first: the weapon's own again";
}

TEST_F(ScopeZooming, ATouchpadsSmallScrollsAddUpToOneStep) {
  loadRig(1000);
  raiseScope();
  struct Step {
    float scroll;
    int step;
  };
  const Step steps[] = {{0.4f, 0}, {0.4f, 0}, {0.4f, 1}, {0.6f, 1}, {-0.3f, 1}, {-0.6f, 1}, {-0.3f, 0}};
  for (const Step& s : steps) {
    wheel(s.scroll);
    EXPECT_EQ(zoom()->step(), s.step) << s.scroll;
  }
}

TEST_F(ScopeZooming, BeforeTheHuntTheWheelLeavesTheScopeAlone) {
  loadRig(1000, false);
  wheel(1);
  wheel(1);
  EXPECT_EQ(zoom()->step(), 0);
}

TEST_F(ScopeZooming, ATouchScreenGetsTwoButtonsBesideTheScopeThatStepIt) {
  loadRig(1000);
  ASSERT_NE(panel(), nullptr);
  frames(2);
  EXPECT_FALSE(panel()->buttons->activeInHierarchy()) << "a mouse has its wheel";
  // One finger taps the empty ground (a touch screen now), then the zoom-in button twice.
  auto tapWithFinger = [this](Vec2 at) {
    input().submit(InputEvent::touchDown(1, at));
    frames(2);
    input().submit(InputEvent::touchUp(1, at));
    frames(2);
  };
  auto centreOf = [](GameObject& go) {
    Vec3 c[4];
    RectTransform::of(go).worldCorners(c);
    return Vec2((c[0] + c[2]) * 0.5f);
  };
  tapWithFinger(centre());
  frames(90);  // past the rifle's cool-down, so a tap that reached the ground would fire
  ASSERT_TRUE(panel()->buttons->activeInHierarchy());
  const int roundsBefore = weapon->currentAmmo;
  tapWithFinger(centreOf(panel()->zoomIn->gameObject()));
  tapWithFinger(centreOf(panel()->zoomIn->gameObject()));
  tapWithFinger(centreOf(panel()->zoomIn->gameObject()));
  EXPECT_EQ(zoom()->step(), 2) << "held at the last step";
  tapWithFinger(centreOf(panel()->zoomOut->gameObject()));
  EXPECT_EQ(zoom()->step(), 1);
  frames(60);
  EXPECT_EQ(weapon->currentAmmo, roundsBefore) << "the buttons' taps neither raise the scope nor fire";
}

}  // namespace
}  // namespace ws::test
