// Looking around on a desktop without raising the scope: the arrow keys and a middle-button drag
// turn a shipped rig's view at the player's sensitivity, arm no shot and fire nothing.
#include "WeaponWorld.h"
#include "core/PlayerSettings.h"
#include "weapons/LookAround.h"

namespace ws::test {
namespace {

float signedDegrees(float d) { return d > 180 ? d - 360 : d; }

class LookingAround : public WeaponWorld {
 public:
  float yaw() const { return signedDegrees(rig->transform().localEulerAngles().y); }
  float pitchUp() const { return -signedDegrees(fps->arms->transform().localEulerAngles().x); }
  void holdKey(Key key, int frameCount) {
    finger().keyDown(key).wait(frameCount).keyUp(key);
    framesUntil([this] { return finger().idle(); }, frameCount + 10);
    frames(2);
  }
  void middleDrag(Vec2 by) {
    finger().press(centre(), 2).dragBy(by, 5).release(2);
    framesUntil([this] { return finger().idle(); }, 20);
    frames(2);
  }
};

TEST_F(LookingAround, ArrowsAndTheMiddleButtonTurnTheViewAtTheSensitivityWithoutArmingAShot) {
  struct Case {
    const char* what;
    float sensitivity;
    std::function<void(LookingAround&)> act;
    Vec2 turned;  // yaw right, pitch up, degrees
  };
  // A key held over n frames is down on n + 1 of them (from the frame it goes down to the one it comes up).
  const float seconds = 31 * kFrame;
  const Case cases[] = {
      {"right arrow", 1, [](LookingAround& t) { t.holdKey(Key::RightArrow, 30); }, {LookAround::kKeyYawSpeed * seconds, 0}},
      {"left arrow at sensitivity 2", 2, [](LookingAround& t) { t.holdKey(Key::LeftArrow, 15); },
       {-2 * LookAround::kKeyYawSpeed * 16 * kFrame, 0}},
      {"up arrow", 1, [](LookingAround& t) { t.holdKey(Key::UpArrow, 30); }, {0, LookAround::kKeyPitchSpeed * seconds}},
      {"middle drag", 1, [](LookingAround& t) { t.middleDrag(Vec2(100, -50)); },
       {100 * LookAround::kDragPerPixel, -50 * LookAround::kDragPerPixel}},
  };
  loadRig(1000);
  const int rounds = weapon->currentAmmo;
  for (const Case& c : cases) {
    PlayerSettings settings;
    settings.lookSensitivity = c.sensitivity;
    settings.Save(engine->settings(), false);
    rig->transform().setLocalEulerAngles(Vec3(0));
    fps->arms->transform().setLocalEulerAngles(Vec3(0));
    frames(1);
    c.act(*this);
    EXPECT_NEAR(yaw(), c.turned.x, std::abs(c.turned.x) * 0.02f + 0.01f) << c.what;
    EXPECT_NEAR(pitchUp(), c.turned.y, std::abs(c.turned.y) * 0.02f + 0.01f) << c.what;
    EXPECT_FALSE(touch()->IsPress) << c.what;
    EXPECT_FALSE(touch()->IsPressUp) << c.what;
    EXPECT_FALSE(weapon->isAiming) << c.what;
  }
  frames(60);
  EXPECT_EQ(weapon->currentAmmo, rounds) << "looking around fires nothing";
}

TEST_F(LookingAround, TheLeftButtonStillAimsAndFiresAndTheViewKeepsItsLimits) {
  loadRig(1000);
  holdKey(Key::RightArrow, 120);  // 150 degrees' worth
  EXPECT_NEAR(yaw(), fps->maxXValue, 1e-3f);
  const int rounds = weapon->currentAmmo;
  shoot(30);
  EXPECT_EQ(weapon->currentAmmo, rounds - 1);
}

}  // namespace
}  // namespace ws::test
