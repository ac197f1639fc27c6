// The Realistic readout on a shipped rifle's own display: the level's wind, and with the scope
// up the range to the animal under the crosshair and the holdover marks below it.
#include <cstdio>

#include "WeaponWorld.h"
#include "core/HuntMode.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ingame/ScopeReadout.h"
#include "weapons/LevelWind.h"
#include "weapons/ShotPath.h"

namespace ws::test {
namespace {

class RifleReadout : public WeaponWorld {
 protected:
  ScopeReadout* readoutOn(int gunId, const char* mode) {
    engine->settings().set(HuntMode::kKey, mode);
    gm->level = 7;
    loadRig(gunId);
    return engine->findObjectOfType<ScopeReadout>();
  }
  static bool shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  void raiseScope() {
    finger().press(centre());
    framesUntil([this] { return weapon->isAiming && finger().idle(); }, 60);
    frames(2);
  }
};

TEST_F(RifleReadout, RealisticShowsTheLevelsWindAndTheScopesRangeAndHoldover) {
  ScopeReadout* readout = readoutOn(1000, HuntMode::kRealistic);
  ASSERT_NE(readout, nullptr);
  animalAhead(60);
  frames(2);
  const Vec3 wind = LevelWind::For(7, engine->random().seedValue());
  ASSERT_GT(glm::length(wind), 0.05f);
  char expected[24];
  std::snprintf(expected, sizeof expected, "%.1f m/s", static_cast<double>(glm::length(wind)));
  EXPECT_TRUE(shown(readout->wind));
  EXPECT_EQ(readout->windSpeed->text, expected);
  EXPECT_FALSE(shown(readout->scope)) << "the marks wait for the scope";

  raiseScope();
  ASSERT_TRUE(weapon->isAiming);
  EXPECT_TRUE(shown(readout->scope));
  // The front of the animal's box is 59.2 units ahead of the eye.
  EXPECT_EQ(readout->range->text, "59 m");
  ASSERT_EQ(readout->holdover.size(), 3u);
  float above = 0, labelAbove = 100;
  for (size_t i = 0; i < readout->holdover.size(); ++i) {
    const float metres = 200 + 100 * static_cast<float>(i);
    const float y = readout->holdover[i]->anchoredPosition().y;
    // The marks lie a few units apart; their labels step down far enough to be read.
    Transform* label = readout->holdover[i]->transform().find("Label");
    ASSERT_NE(label, nullptr);
    const float labelY = y + label->gameObject().getComponent<RectTransform>()->anchoredPosition().y;
    EXPECT_LE(labelY, y + 1e-3f);
    EXPECT_LE(labelY, labelAbove - 25.9f) << metres;
    labelAbove = labelY;
    EXPECT_NEAR(y, -ScopeReadout::HoldoverOffset(ScopeReadout::HoldoverAngle(*gm->Gun, metres), camera->fieldOfView),
                1e-3f)
        << metres;
    EXPECT_LT(y, above) << metres << " m sits below the one before";
    above = y;
  }
}

TEST_F(RifleReadout, ClassicShowsNoWindRangeOrMarks) {
  ScopeReadout* readout = readoutOn(1000, HuntMode::kClassic);
  ASSERT_NE(readout, nullptr);
  animalAhead(60);
  raiseScope();
  ASSERT_TRUE(weapon->isAiming);
  EXPECT_FALSE(shown(readout->wind));
  EXPECT_FALSE(shown(readout->scope));
}

// What a hunter holds for the drop and the wind, which the bot holds too: the drop the marks
// show below the crosshair and a drift downwind; nothing in a Classic hunt.
TEST_F(RifleReadout, ThePathOffsetIsTheDropBelowTheSightAndTheDriftDownwind) {
  readoutOn(1000, HuntMode::kRealistic);
  const Vec3 wind = LevelWind::For(7, engine->random().seedValue());
  ShotPath::Params still;
  still.muzzleVelocity = gm->Gun->muzzleVelocity;
  still.ballisticCoefficient = gm->Gun->ballisticCoefficient;
  const Vec3 forward = camera->transform().forward(), right = glm::normalize(glm::cross(forward, Vec3(0, 1, 0)));
  for (float range : {50.0f, 200.0f, 300.0f}) {
    SCOPED_TRACE(range);
    const Vec3 offset = weapon->PathOffset(*camera, range);
    EXPECT_NEAR(-offset.y, ShotPath::DropBelowSight(range, WeaponBasic::kZeroRange, still), 0.01f + 0.02f * range / 100);
    const float crossWind = glm::dot(wind, right), drift = glm::dot(offset, right);
    ASSERT_GT(std::abs(crossWind), 0.5f) << "level 7 blows across the shot";
    EXPECT_GT(drift * crossWind, 0) << "drifts the way the wind blows";
  }
  engine->settings().set(HuntMode::kKey, HuntMode::kClassic);
  EXPECT_EQ(weapon->PathOffset(*camera, 200), Vec3(0));
}

}  // namespace
}  // namespace ws::test
