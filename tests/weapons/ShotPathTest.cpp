// The Realistic bullet's flight: the drop against the closed form, the wind's drift, the zero,
// the level's wind, and a zeroed shot at a shipped animal's heart.
#include "weapons/ShotPath.h"

#include <gtest/gtest.h>

#include "StartedEngine.h"
#include "app/GameSetup.h"
#include "core/HuntMode.h"
#include "core/GameTables.h"
#include "core/HitZone.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "weapons/LevelWind.h"

namespace ws {
namespace {

class ShotPathTest : public ::testing::Test {
 protected:
  // Component types are registered before any template is built from them, and the tables are
  // created before a test reads a gun.
  void SetUp() override {
    GameSetup::registerAllComponents(engine);
    GameTables::Create();
  }
  // Copies just the two values that belong to the gun. Everything else keeps its default,
  // including the wind, which is still until a test sets it.
  static ShotPath::Params rifle(const Gun& gun) {
    ShotPath::Params p;
    p.muzzleVelocity = gun.muzzleVelocity;
    p.ballisticCoefficient = gun.ballisticCoefficient;
    return p;
  }
  StartedEngine engine;
};

TEST_F(ShotPathTest, WithoutDragOrWindTheDropIsTheClosedFormAtEveryRange) {
  for (const auto& gun : GameTables::guns) {
    SCOPED_TRACE(gun->Name_id);
    ASSERT_GT(gun->muzzleVelocity, 0);
    ShotPath::Params p = rifle(*gun);
    // A coefficient of 0 turns drag off, which is what makes the closed form valid.
    p.ballisticCoefficient = 0;
    // The flight must reach beyond 300, the furthest range asked for below.
    p.maxRange = 320;
    ShotPath path = ShotPath::Fly(Vec3(0, 2, 0), Vec3(0, 0, 1), p);
    for (float range : {100.0f, 200.0f, 300.0f}) {
      SCOPED_TRACE(range);
      // Without drag the forward speed stays constant, so the time is range over speed and the
      // drop is half of g times the time squared. At 800 m/s and 200 m that is 0.25 s and about
      // 0.31 m.
      const float t = range / gun->muzzleVelocity;
      const float closed = 0.5f * 9.81f * t * t;
      const Vec3 at = path.pointAtRange(range);
      // The shot starts at height 2, so the drop is 2 minus the height reached. The tolerance is 1
      // percent of the expected drop.
      EXPECT_NEAR(2 - at.y, closed, closed * 0.01f);
      EXPECT_FLOAT_EQ(at.x, 0);
    }
  }
}

TEST_F(ShotPathTest, TheWindCarriesTheBulletTheWayItBlowsAndDragAddsDrop) {
  const Gun& gun = *GameTables::FindGun(1000);
  ShotPath::Params p = rifle(gun);
  p.maxRange = 250;
  const float still = ShotPath::Fly(Vec3(0), Vec3(0, 0, 1), p).pointAtRange(200).x;
  EXPECT_FLOAT_EQ(still, 0);
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    p.wind = Vec3(8 * side, 0, 0);
    const Vec3 at = ShotPath::Fly(Vec3(0), Vec3(0, 0, 1), p).pointAtRange(200);
    // Multiplying by side turns both directions into one check: a positive result means the bullet
    // went with the wind.
    EXPECT_GT(at.x * side, 0.02f);
    EXPECT_LT(at.x * side, 1.0f);
  }
  // Drag slows the bullet, so it falls further than in a vacuum by the same range.
  p.wind = Vec3(0);
  // Copied after the wind is cleared, so drag is the only difference between the two flights.
  ShotPath::Params vacuum = p;
  vacuum.ballisticCoefficient = 0;
  EXPECT_LT(ShotPath::Fly(Vec3(0), Vec3(0, 0, 1), p).pointAtRange(200).y,
            ShotPath::Fly(Vec3(0), Vec3(0, 0, 1), vacuum).pointAtRange(200).y);
}

TEST_F(ShotPathTest, AZeroedRifleIsOnTheSightLineAtItsZeroAndBelowItFurtherOut) {
  for (const auto& gun : GameTables::guns) {
    SCOPED_TRACE(gun->Name_id);
    ShotPath::Params p = rifle(*gun);
    // Arguments are the range, the zero range and the flight. The result is positive below the
    // sight line and negative above it.
    EXPECT_NEAR(ShotPath::DropBelowSight(100, 100, p), 0, 0.002f);
    EXPECT_LT(ShotPath::DropBelowSight(50, 100, p), 0) << "above the line before the zero";
    const float d200 = ShotPath::DropBelowSight(200, 100, p), d300 = ShotPath::DropBelowSight(300, 100, p);
    EXPECT_GT(d200, 0);
    // Beyond the zero the gap grows faster than the range. In a vacuum, with the bore at the eye,
    // it follows range * (range - 100), which gives 20000 at 200 and 60000 at 300, three times as
    // much.
    EXPECT_GT(d300, 2 * d200);
  }
}

TEST_F(ShotPathTest, TheLevelsWindFollowsFromTheLevelAndSeedAndBlowsOnlyInRealistic) {
  bool differs = false;
  for (int level = 1; level <= 30; ++level) {
    const Vec3 w = LevelWind::For(level, 7);
    // The same level and seed asked twice must give the same wind, so nothing may be drawn from a
    // running random sequence.
    EXPECT_EQ(w, LevelWind::For(level, 7));
    EXPECT_LE(glm::length(w), LevelWind::kMaxSpeed + 1e-4f);
    EXPECT_FLOAT_EQ(w.y, 0);
    // One level that changes with the seed is enough, because two seeds may happen to agree on a
    // single level.
    differs = differs || w != LevelWind::For(level, 8);
  }
  EXPECT_TRUE(differs) << "the seed changes the wind";
  Engine& e = engine;
  HuntMode::Declare(e.settings());
  // The mode is still at its declared default here, and that default has no wind. The check after
  // it switches the mode and expects the wind of level 1.
  EXPECT_EQ(LevelWind::Current(e), Vec3(0));
  e.settings().set(HuntMode::kKey, HuntMode::kRealistic);
  EXPECT_EQ(LevelWind::Current(e), LevelWind::For(1, e.random().seedValue()));
}

TEST_F(ShotPathTest, AZeroedShotAtAShippedDeersHeartStrikesTheHeartAlongTheCurve) {
  Engine& e = engine;
  GameObject* deer = e.instantiate(*e.resources().loadTemplate("Npc/Deer"), Vec3(0, 0, 100), Quat(1, 0, 0, 0));
  deer->transform().setLocalEulerAngles(Vec3(0, 90, 0));  // broadside
  HitZone::SetActive(*deer, true);
  HitZone* heart = HitZone::Find(*deer, "Heart");
  ASSERT_NE(heart, nullptr);
  const Vec3 aim = heart->centre();
  // The eye is at the height of the heart, so the sight line is level and the shot is about 100
  // units long, the zero range used below.
  const Vec3 eye(0, aim.y, 0);
  ShotPath::Params p = rifle(*GameTables::FindGun(1000));
  p.wind = Vec3(0, 0, 4);  // along the shot: no drift
  // ZeroedBore tilts the line of sight up just enough for the falling bullet to cross it again at
  // 100. Flying along aim - eye itself would pass below the heart.
  ShotPath path = ShotPath::Fly(eye, ShotPath::ZeroedBore(aim - eye, 100, p), p);
  std::optional<RaycastHit> hit = path.FirstZoneHit(e.system<PhysicsWorld>());
  // The checks below read through the optional, so a miss has to end the test here.
  ASSERT_TRUE(hit.has_value());
  ASSERT_NE(HitZone::Of(*hit), nullptr);
  EXPECT_EQ(HitZone::Of(*hit)->zone, "Heart");
  EXPECT_EQ(hit->gameObject, deer);
  // FirstZoneHit also cuts the path at the strike: its end, pointAt(1), is the point of the hit,
  // and its length stays close to the distance to the deer.
  EXPECT_NEAR(glm::length(path.pointAt(1) - hit->point), 0, 1e-4f);
  EXPECT_LT(path.length(), 101);
}

}  // namespace
}  // namespace ws
