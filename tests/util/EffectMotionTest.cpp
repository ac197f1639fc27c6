/*
 * Steps an engine through frames of a sixtieth of a second to check two visual components: a spin
 * that follows scaled game time, and a billboard that turns towards the main camera. Each test
 * makes its objects, adds the component under test, runs some frames and then reads the transform,
 * since the components act as the engine steps.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "util/LookAtCamera.h"
#include "util/Rotate.h"
#include "StartedEngine.h"

namespace ws {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class EffectMotion : public ::testing::Test {
 protected:
  StartedEngine engine;
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kDt);
  }
};

TEST_F(EffectMotion, SpinsAbout100DegreesPerSecondOfGameTime) {
  struct Case {
    float timeScale;
    float degreesPerSecond;
  };
  const Case cases[] = {{1, 100}, {0.5f, 50}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    engine.time().setTimeScale(c.timeScale);
    GameObject* coin = engine.createObject("Coin");
    coin->transform().setEulerAngles(Vec3(20, 30, 0));
    coin->addComponent<Rotate>();
    frames(60);  // one second of real time
    // The coin starts at a yaw of 30, so one second ends at 130 at full speed, 80 at half speed
    // and 30 with the clock stopped.
    float expected = 30 + c.degreesPerSecond;
    EXPECT_NEAR(coin->transform().eulerAngles().y, expected, 0.05f);
    EXPECT_NEAR(coin->transform().eulerAngles().x, 20, 0.05f) << "only the vertical axis turns";
    engine.destroy(coin);
    frames(1);
  }
}

TEST_F(EffectMotion, SpinKeepsGoingPastAFullTurn) {
  GameObject* coin = engine.createObject("Coin");
  auto* spin = coin->addComponent<Rotate>();
  frames(240);  // 4 s: 400 degrees
  // The component's own angle counts on to 400, while the transform's yaw reads 400 - 360 = 40.
  EXPECT_NEAR(spin->angle.y, 400, 0.1f);
  EXPECT_NEAR(coin->transform().eulerAngles().y, 40, 0.1f);
}

TEST_F(EffectMotion, BillboardFacesTheMainCameraMirrored) {
  GameObject* eye = engine.createObject("Eye");
  eye->setTag("MainCamera");
  eye->addComponent<Camera>();
  eye->transform().setPosition(Vec3(0, 0, 10));
  GameObject* sign = engine.createObject("Sign");
  sign->transform().setPosition(Vec3(0, 0, 0));
  sign->addComponent<LookAtCamera>();
  frames(1);
  EXPECT_EQ(sign->transform().localScale(), Vec3(-1, 1, 1));
  Vec3 f = sign->transform().forward();
  EXPECT_NEAR(f.z, 1, 1e-4f);

  eye->transform().setPosition(Vec3(10, 10, 0));
  frames(1);
  f = sign->transform().forward();
  // Both vectors have unit length, so a dot product of 1 means the sign points straight at the
  // camera, upward tilt included.
  EXPECT_NEAR(glm::dot(f, glm::normalize(Vec3(1, 1, 0))), 1, 1e-4f);
}

TEST_F(EffectMotion, BillboardWithoutACameraStaysPut) {
  GameObject* sign = engine.createObject("Sign");
  sign->transform().setEulerAngles(Vec3(0, 45, 0));
  sign->addComponent<LookAtCamera>();
  frames(2);
  EXPECT_NEAR(sign->transform().eulerAngles().y, 45, 1e-3f);
}

}  // namespace
}  // namespace ws
