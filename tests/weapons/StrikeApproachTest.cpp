// The Realistic bullet camera on a shipped rifle and a shipped deer: the bullet eases into a
// slow approach over the last part of its way, and the zone it will strike is outlined over the
// view the whole way in.
#include "WeaponWorld.h"
#include "core/HuntMode.h"
#include "core/HitZone.h"
#include "ui/ingame/ZoneOutline.h"

namespace ws::test {
namespace {

TEST(SlowApproach, LeavesGentlyAndCoversTheLastShareOfTheWayInTheLastShareOfTheTime) {
  const float split = 1 - WeaponBasic::kApproachTime;
  EXPECT_FLOAT_EQ(WeaponBasic::SlowApproach(0), 0);
  EXPECT_FLOAT_EQ(WeaponBasic::SlowApproach(1), 1);
  EXPECT_NEAR(WeaponBasic::SlowApproach(split), 1 - WeaponBasic::kApproachShare, 1e-6f);
  float last = 0;
  for (int i = 1; i <= 200; ++i) {
    const float v = WeaponBasic::SlowApproach(static_cast<float>(i) / 200);
    EXPECT_GT(v, last) << i;
    last = v;
  }
  // No jolt where the approach begins: the speed just before it is the approach's own.
  const float h = 1e-3f;
  const float before = (WeaponBasic::SlowApproach(split) - WeaponBasic::SlowApproach(split - h)) / h;
  EXPECT_NEAR(before, WeaponBasic::kApproachShare / WeaponBasic::kApproachTime, 0.01f);
}

class StrikeApproach : public WeaponWorld {
 protected:
  // A shipped deer broadside `distance` ahead, its heart on the crosshair, zones switched on.
  HitZone* deerHeartAhead(float distance) {
    GameObject* deer = engine->instantiate(*engine->resources().loadTemplate("Npc/Deer"));
    deer->setTag(Constant::NpcTag);
    deer->setLayer(Constant::Npclayer);
    deer->transform().setLocalEulerAngles(Vec3(0, 90, 0));
    deer->getComponent<AINPC>()->currHP = 1000;
    HitZone::SetActive(*deer, true);
    HitZone* heart = HitZone::Find(*deer, "Heart");
    const Vec3 eye = camera->transform().position();
    deer->transform().setPosition(eye + Vec3(0, 0, distance) - (heart->centre() - deer->transform().position()));
    return heart;
  }
};

TEST_F(StrikeApproach, ARealisticHeartShotSlowsInItsLastStretchWithTheHeartOutlined) {
  engine->settings().set(HuntMode::kKey, HuntMode::kRealistic);
  loadRig(1000);
  HitZone* heart = deerHeartAhead(60);
  frames(2);
  ZoneOutline* outline = engine->findObjectOfType<ZoneOutline>();
  ASSERT_NE(outline, nullptr);
  shoot(20);
  ASSERT_TRUE(gm->isShotMove);
  ASSERT_EQ(weapon->strikeZone(), heart);
  Camera* follow = weapon->strikeCamera();
  ASSERT_NE(follow, nullptr);

  // The bullet's distance to the heart, frame by frame, on the real clock the flight runs on.
  struct Sample {
    float time, left;
  };
  std::vector<Sample> samples;
  int outlinedFrames = 0, flightFrames = 0;
  while (gm->isShotMove && flightFrames < 1200) {
    engine->step(kFrame);
    ++flightFrames;
    outlinedFrames += outline->shown();
    samples.push_back({engine->time().unscaledTime(), glm::distance(follow->transform().position(), heart->centre())});
  }
  ASSERT_FALSE(gm->isShotMove) << "the shot ended";
  ASSERT_GT(samples.size(), 10u);
  // From when the bullet leaves the muzzle to its arrival, the last 15 % of the way takes at
  // least a third of the time (a plain eased flight spends well under a tenth there).
  const float way = samples.front().left;
  float leave = samples.front().time, reachApproach = -1, arrive = samples.back().time;
  for (const Sample& s : samples) {
    if (s.left > way - 0.01f) leave = s.time;
    if (reachApproach < 0 && s.left < way * WeaponBasic::kApproachShare + 0.5f) reachApproach = s.time;
  }
  ASSERT_GT(reachApproach, 0);
  EXPECT_GT((arrive - reachApproach) / (arrive - leave), 0.33f);
  EXPECT_GT(outlinedFrames, flightFrames / 2) << "the heart is outlined while the bullet comes in";
  frames(3);
  EXPECT_FALSE(outline->shown()) << "and no longer once it has struck";
  EXPECT_FLOAT_EQ(heart->gameObject().getComponentInParent<AINPC>()->currHP, 1000 - 2.5f * static_cast<float>(gm->Gun->damage));
}

// Each pellet is a bullet of its own with the shotgun's drop, so all three strike the heart
// they were aimed at; the rocket flies straight and its blast strikes no zone.
TEST_F(StrikeApproach, RealisticPelletsStrikeTheirZoneAndTheRocketsBlastNone) {
  struct Case {
    int gun;
    float multiplier;  // of the table damage, summed over what strikes
    bool outlined;
  };
  for (const Case c : {Case{1005, 3 * 2.5f, true}, Case{1004, 1, false}}) {
    SCOPED_TRACE(c.gun);
    freshWorld();
    engine->settings().set(HuntMode::kKey, HuntMode::kRealistic);
    loadRig(c.gun);
    HitZone* heart = deerHeartAhead(30);
    frames(2);
    shoot(20);
    ASSERT_TRUE(gm->isShotMove);
    EXPECT_EQ(weapon->strikeZone() != nullptr, c.outlined);
    if (c.outlined) EXPECT_EQ(weapon->strikeZone(), heart);
    framesUntil([this] { return !gm->isShotMove; }, 1200);
    frames(30);
    EXPECT_FLOAT_EQ(heart->gameObject().getComponentInParent<AINPC>()->currHP, 1000 - c.multiplier * static_cast<float>(gm->Gun->damage));
  }
}

TEST_F(StrikeApproach, AClassicShotOutlinesNothing) {
  engine->settings().set(HuntMode::kKey, HuntMode::kClassic);
  loadRig(1000);
  GameObject* deer = engine->instantiate(*engine->resources().loadTemplate("Npc/Deer"));
  deer->setTag(Constant::NpcTag);
  deer->setLayer(Constant::Npclayer);
  deer->transform().setPosition(camera->transform().position() + Vec3(0, -1, 40));
  frames(2);
  ZoneOutline* outline = engine->findObjectOfType<ZoneOutline>();
  ASSERT_NE(outline, nullptr);
  shoot(20);
  ASSERT_TRUE(gm->isShotMove);
  EXPECT_EQ(weapon->strikeZone(), nullptr);
  for (int i = 0; i < 600 && gm->isShotMove; ++i) {
    engine->step(kFrame);
    EXPECT_FALSE(outline->shown());
  }
}

}  // namespace
}  // namespace ws::test
