/*
 * Runs each real ground headless at a low and a high level and checks the animals' whole course:
 * where they spawn, how far they wander, how they answer a wound and where a dead one comes to
 * rest. SetUp loads the scene, registers a weapon rig and steps two frames so that the WaveManager
 * can place the hunt; the tests rely on its gun and spawn area. Navigation mesh lookups then tell
 * whether an animal is still on walkable ground.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HuntWorld.h"
#include "hunt/GroundProbe.h"
#include "platform/core/Paths.h"
#include "platform/physics/Rigidbody.h"

namespace ws::test {
namespace {

// P serves as the profile level, the level played and an offset to the random seed, so each case
// repeats the same run.
struct GroundCase {
  const char* scene;
  int P;
};

std::string caseName(const testing::TestParamInfo<GroundCase>& info) {
  std::string s = info.param.scene;
  // Scene_4 and scene_4 differ only in case, so the second is reported as Lake to keep the test
  // names clearly apart.
  return (s == "scene_4" ? std::string("Lake") : s) + "_P" + std::to_string(info.param.P);
}

// A shipped hunting ground loaded by its scene name, set up at profile level P on level P,
// with the stand-in rig in its weapon registry; then driven headless at a fixed step.
class Ground : public HuntWorld, public testing::WithParamInterface<GroundCase> {
 protected:
  void SetUp() override {
    HuntWorld::SetUp();
    GameTables::Create();
    engine->scenes().registerFolder(Paths::assetsDir() / "Scenes");
    engine->random().seed(20240 + GetParam().P);
    SaveManager::Get()->PlayerInfo.Level = GetParam().P;
    GameManager::Get()->level = GetParam().P;
    engine->scenes().loadScene(GetParam().scene);
    ASSERT_NE(WeaponRigs::Get(), nullptr);
    // The rig is added after the scene has created the registry but before the first frames, in
    // which the hunt is placed and its gun is needed.
    WeaponRigs::Get()->gunObjs.push_back(GunObj{SaveManager::Get()->PlayerInfo.mainWeapon,
                                              {"HuntTest/Rig", engine->resources().loadTemplate("HuntTest/Rig")}});
    frames(2);
    waves = WaveManager::Current();
    ASSERT_NE(waves, nullptr);
    ASSERT_TRUE(waves->Placed());
    GameManager::Get()->weapon = waves->Gun();
    nav = &engine->system<NavigationSystem>();
  }

  // The animal's point on the mesh, if the mesh is right under it.
  bool onMesh(AINPC* a) {
    Vec3 p = a->agent->nextPosition();
    auto found = nav->samplePosition(p, 0.75f);
    // Checks the full 3D distance again, so a mesh point well above or below the animal does not
    // count.
    return found && glm::distance(*found, p) < 0.75f;
  }

  WaveManager* waves = nullptr;
  NavigationSystem* nav = nullptr;
};

TEST_P(Ground, AnimalsSpawnInTheirAreaWanderWithinReachAndBoltFromTheShot) {
  const int P = GetParam().P;
  std::vector<AINPC*> list = animals();
  // Whole-number division: P = 1 gives 2 animals and P = 40 gives 10.
  ASSERT_EQ(static_cast<int>(list.size()), P / 5 + 2);
  const Vec3 centre = waves->NpcPoint->transform().position();
  const float range = waves->NpcPoint->randomRange;
  const bool water = std::string(GetParam().scene) == "scene_4";
  for (AINPC* a : list) {
    SCOPED_TRACE(a->gameObject().name());
    EXPECT_EQ(a->_nPC->Fish, water ? 1 : -1);
    EXPECT_LE(flatDistance(a->StartPos, centre), range + 0.5f);
    EXPECT_TRUE(onMesh(a));
  }

  // Two minutes of wandering.
  float worstReach = 0;
  int offMesh = 0;
  for (int frame = 0; frame < 120 * 60; ++frame) {
    engine->step(kDt);
    // Samples every 15th of the 7200 steps, so each animal is measured 480 times.
    if (frame % 15) continue;
    for (AINPC* a : list) {
      // How far the animal is past its wander radius: 11 units from its start with a radius of 10
      // gives 1, and a negative value means it is inside.
      worstReach = std::max(worstReach, flatDistance(a->transform().position(), a->StartPos) - a->Walk.Dir);
      offMesh += !onMesh(a);
    }
  }
  EXPECT_LT(worstReach, 1.5f) << "an animal wandered beyond its wander radius";
  EXPECT_EQ(offMesh, 0);
  for (AINPC* a : list) EXPECT_EQ(a->aiStatus, AINPC::AiStatus::Wander);

  // A shot that leaves the animal at 40 % of its hit points.
  AINPC* hit = list.front();
  GameManager::Get()->attributeDamage_Lv(1);
  const Vec3 from = hit->transform().position();
  hit->Damage(waves->Gun()->transform(), hit->currHP * 0.6f);
  seconds(3);
  const Vec3 facing = waves->Gun()->transform().forward();
  const Vec3 moved = hit->transform().position() - from;
  // Projects the move on the flattened facing, so running sideways adds nothing: a move of (3, 0,
  // 8) with the gun facing along z counts as 8.
  const float along = glm::dot(Vec2(moved.x, moved.z), glm::normalize(Vec2(facing.x, facing.z)));
  // Wounded animals bolt only at the higher level; at P = 1 the same wound must leave them
  // wandering within their radius. The suite runs P = 1 and 40, so both branches are used.
  if (P > 10) {
    EXPECT_EQ(hit->aiStatus, AINPC::AiStatus::Flee);
    EXPECT_GT(along, 6.0f) << "it should have run several units along the player's facing";
    EXPECT_TRUE(onMesh(hit));
  } else {
    EXPECT_EQ(hit->aiStatus, AINPC::AiStatus::Wander);
    EXPECT_LE(flatDistance(hit->transform().position(), hit->StartPos), hit->Walk.Dir + 1.5f);
  }
}

TEST_P(Ground, AKilledAnimalComesToRestOnTheGround) {
  AINPC* a = animals().front();
  seconds(5);
  a->Damage(waves->Gun()->transform(), 1000);
  ASSERT_EQ(a->aiStatus, AINPC::AiStatus::Dead);
  seconds(8);
  const Vec3 p = a->transform().position();
  auto ground = GroundProbe::heightAt(*engine, p);
  ASSERT_TRUE(ground);
  if (a->_nPC->Fish == 1) {
    ASSERT_TRUE(a->Rigidbody);
    EXPECT_FALSE(a->Rigidbody->useGravity);
    // Lying on the bed: the body's lowest point at most a little below or above it.
    EXPECT_NEAR(p.y, *ground, 0.6f);
  } else {
    EXPECT_NEAR(p.y, *ground, 0.02f);
  }
  // A body still sliding or sinking after the first eight seconds would move during these five and
  // break the 0.01 limit.
  seconds(5);
  EXPECT_NEAR(glm::distance(a->transform().position(), p), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, Ground,
                         testing::Values(GroundCase{"Scene_1", 1}, GroundCase{"Scene_1", 40}, GroundCase{"Scene_2", 1},
                                         GroundCase{"Scene_2", 40}, GroundCase{"Scene_3", 1}, GroundCase{"Scene_3", 40},
                                         GroundCase{"Scene_4", 1}, GroundCase{"Scene_4", 40}, GroundCase{"scene_4", 1},
                                         GroundCase{"scene_4", 40}),
                         caseName);

}  // namespace
}  // namespace ws::test
