/*
 * Builds tweens from JSON component text the way content files would, then steps the engine in
 * quarter-second frames and looks at the resulting transforms. Each test describes one object
 * whose sole component is a TweenAnimation, so the JSON decides the target value, speed and start,
 * and the tween system does the moving. The last test feeds in wrong settings and checks the text
 * of the load error instead.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/ContentError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenComponents.h"

namespace ws::test {
namespace {

struct TweenAnimationTest : TweenTest {
  TweenAnimationTest() { registerTweenComponents(engine.registry()); }

  // The component text is spliced in as the sole entry of the array, which is why error paths in
  // the tests below start with /components/0.
  GameObject* build(const std::string& component) {
    Json doc = Json::parse(R"({"name": "GunObj", "components": [)" + component + "]}");
    Template tpl("Preview", SceneLoader(engine).buildTemplate(doc, "Preview.json"));
    return engine.instantiate(tpl);
  }
  // Only ContentError is turned into text; another exception type escapes and fails the test.
  std::string errorOf(const std::string& component) {
    try {
      build(component);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(TweenAnimationTest, TurntableFromAContentFileTurnsForeverAndRestarts) {
  GameObject* gun = build(R"({"type": "TweenAnimation", "animation": "LocalRotate", "endValue": [0, 360, 0],
      "duration": 2, "ease": "Linear", "loops": -1, "relative": true, "rotateMode": "Beyond360"})");
  Transform& t = gun->transform();
  frames(2);
  EXPECT_LT(math::angle(t.localRotation(), math::euler(0, 90, 0)), 0.01f);
  // At 180 degrees a second, nine frames give 405 degrees, which is 45 past a full turn.
  frames(7);  // 2.25 s: into the second turn
  EXPECT_LT(math::angle(t.localRotation(), math::euler(0, 45, 0)), 0.01f);

  // What the weapon panel does for every preview: zero the angles, restart, play forward.
  t.setLocalEulerAngles(Vec3(0));
  EXPECT_EQ(tweens().restart(gun), 1);
  EXPECT_EQ(tweens().playForward(gun), 1);
  frames(3);
  EXPECT_LT(math::angle(t.localRotation(), math::euler(0, 135, 0)), 0.01f);
}

TEST_F(TweenAnimationTest, WaitsWhenNotAutoPlayedAndDiesWithItsObject) {
  GameObject* panel = build(R"({"type": "TweenAnimation", "animation": "Scale", "endValue": [2, 2, 2],
      "duration": 1, "ease": "Linear", "autoPlay": false})");
  auto* anim = panel->getComponent<TweenAnimation>();
  frames(2);
  EXPECT_EQ(panel->transform().localScale(), Vec3(1));
  anim->playForward();
  frames(2);
  EXPECT_EQ(panel->transform().localScale(), Vec3(1.5f));
  // The handle is copied out first because the component goes away with the object.
  Tween kept = anim->tween();
  engine.destroy(panel);
  frames(1);
  EXPECT_FALSE(kept.isActive());
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenAnimationTest, MisspeltSettingsNameTheFieldAndTheChoices) {
  EXPECT_NE(errorOf(R"({"type": "TweenAnimation", "ease": "OutQuadratic"})").find("/components/0/ease"),
            std::string::npos);
  std::string loop = errorOf(R"({"type": "TweenAnimation", "loopType": 2})");
  EXPECT_NE(loop.find("Preview.json"), std::string::npos);
  EXPECT_NE(loop.find("/components/0/loopType: one of \"Restart\", \"Yoyo\""), std::string::npos) << loop;
  EXPECT_NE(errorOf(R"({"type": "TweenAnimation", "animation": "Fade"})").find("/components/0/animation"),
            std::string::npos);
}

}  // namespace
}  // namespace ws::test
