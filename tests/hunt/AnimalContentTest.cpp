/*
 * Holds the shipped animal and level tables and the animal templates to the rules the hunt relies
 * on. The first tests walk the tables: kinds, the levels that introduce them, and the scenes those
 * levels use. The later ones put real templates into a world and run frames, so that missing
 * parts, parameters or animation states show up. The last follows one bird from a hit through its
 * flight to its landing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <set>

#include "HuntWorld.h"
#include "core/LevelSceneRule.h"
#include "hunt/AnimalPlaySound.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Model.h"
#include "platform/scene/Template.h"

namespace ws::test {
namespace {

// Searches depth first through the children and their descendants and leaves out t itself; returns
// null if no part has the name.
Transform* findPart(Transform& t, const std::string& name) {
  for (Transform* child : t.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = findPart(*child, name)) return found;
  }
  return nullptr;
}

// Names are compared with their case, so "Scene_4" and "scene_4" are separate entries. The checks
// for water below use the lower-case one.
const std::set<std::string> kGrounds = {"Scene_1", "Scene_2", "Scene_3", "Scene_4", "scene_4"};

// The shipped tables and templates.
class ShippedAnimals : public HuntWorld {
 protected:
  void SetUp() override {
    HuntWorld::SetUp();
    GameTables::Create();
  }
};

TEST_F(ShippedAnimals, TheTableHoldsLandBirdAndWaterKindsEachIntroducedOnItsOwnLevel) {
  int land = 0, birds = 0, water = 0, landAtStart = 0, waterAtStart = 0;
  std::set<int> lockLevels;
  // Fish decides first: 1 is a water kind, and only where it is -1 does Birds separate birds from
  // land animals.
  for (const auto& k : GameTables::nPCs) {
    SCOPED_TRACE(k->NpcName);
    if (k->Fish == 1) ++water;
    if (k->Fish == -1 && k->Birds == 1) ++birds;
    if (k->Fish == -1 && k->Birds != 1) ++land;
    // Zero or -1 means the kind is there from the start. Such kinds skip the checks on the
    // introducing level, which would otherwise see many kinds share one value.
    if (k->LockLevel <= 0) {
      EXPECT_TRUE(k->LockLevel == -1 || k->LockLevel == 0);
      (k->Fish == 1 ? waterAtStart : landAtStart) += 1;
      continue;
    }
    EXPECT_GE(k->LockLevel, 2);
    EXPECT_LE(k->LockLevel, 40);
    // insert() reports false in second when the level is already in the set.
    EXPECT_TRUE(lockLevels.insert(k->LockLevel).second) << "a second kind on level " << k->LockLevel;
  }
  EXPECT_GE(land, 8);
  EXPECT_GE(birds, 1);
  EXPECT_GE(water, 2);
  EXPECT_GE(landAtStart, 1);
  EXPECT_GE(waterAtStart, 1);
}

TEST_F(ShippedAnimals, EachIntroducedKindSuitsTheGroundOfItsLevel) {
  for (const LevelLockData& lock : GameTables::levelLockDatas) {
    auto kind = GameTables::FindNpc(lock.npcId);
    auto level = GameTables::FindLevel(lock.levelId);
    // Checked before the pointers are used below; a lock entry may name a kind or level that is
    // not in the tables.
    ASSERT_TRUE(kind && level) << "level " << lock.levelId;
    // The player who reaches that level has it as the profile's level.
    std::string scene = LevelSceneRule::SceneFor(level->ID, level->SceneName, level->ID, true);
    // Compares two truths, so it works both ways: a water kind must get the lake scene and any
    // other kind must not.
    EXPECT_EQ(kind->Fish == 1, scene == "scene_4") << kind->NpcName << " on level " << level->ID << " in " << scene;
  }
}

TEST_F(ShippedAnimals, LevelsRunFromOneWithRisingGoldAndNameTheirGrounds) {
  ASSERT_GE(GameTables::levels.size(), 100u);
  int lake = 0;
  for (size_t i = 0; i < GameTables::levels.size(); ++i) {
    const Level& l = *GameTables::levels[i];
    // Ids follow the position, so levels[0] has ID 1 and a gap or a swapped row fails at once.
    EXPECT_EQ(l.ID, static_cast<int>(i) + 1);
    if (i > 0) {
      EXPECT_GT(l.gold, GameTables::levels[i - 1]->gold) << "level " << l.ID;
    }
    // Only the first ten levels have to name a known ground; two or more of them must be on the
    // lake.
    if (l.ID <= 10) {
      EXPECT_TRUE(kGrounds.count(l.SceneName)) << "level " << l.ID << " names " << l.SceneName;
      lake += l.SceneName == "scene_4";
    }
  }
  EXPECT_GE(lake, 2);
}

TEST_F(ShippedAnimals, EveryKindHasATemplateThatLivesAndFalls) {
  buildGround();
  for (const auto& k : GameTables::nPCs) {
    SCOPED_TRACE(k->NpcName);
    std::shared_ptr<Template> tpl = engine->resources().loadTemplate("Npc/" + k->NpcName);
    // A fresh instance for each kind, destroyed at the end of the round so that animals do not
    // pile up in the world.
    GameObject* go = engine->instantiate(*tpl);
    EXPECT_NE(go->getComponent<Model>(), nullptr);
    EXPECT_NE(go->getComponent<NavMeshAgent>(), nullptr);
    EXPECT_NE(go->getComponent<BoxCollider>(), nullptr);
    AnimalPlaySound* sound = go->getComponent<AnimalPlaySound>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->eating && sound->death);
    AINPC* ai = go->getComponent<AINPC>();
    ASSERT_NE(ai, nullptr);
    Animator* animator = go->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The code sets these parameters by name, so the spelling has to match the controller exactly.
    for (const char* p : {"Idel_ID", "ColliderVector", "Dead", "Attack", "AttackTri"})
      EXPECT_TRUE(animator->hasParameter(p)) << p;
    for (const char* part : {"Body", "Head", "Tail"}) EXPECT_TRUE(findPart(go->transform(), part)) << part;
    // Every gait and pose plays; "Dead" ends in the fall.
    for (float blend : {0.0f, 0.5f, 1.0f}) {
      animator->setFloat(Constant::ColliderVector, blend);
      // The template states how many idle poses it has; each is tried at standing, walking and
      // running blend.
      for (int pose = 0; pose < ai->idel.count; ++pose) {
        animator->setFloat(Constant::Idel, static_cast<float>(pose));
        frames(2);
      }
    }
    EXPECT_TRUE(animator->isInState("Move"));
    animator->setTrigger(Constant::Dead);
    // Leaves time for the crossfade out of "Move" to end before the state is checked.
    frames(40);
    EXPECT_TRUE(animator->isInState("Die"));
    engine->destroy(go);
  }
}

// The bird has to leave the ground when it flees, stay in its band of height, and come down again
// once calmed.
TEST_F(ShippedAnimals, AShotPheasantFliesSevenToTenUnitsAboveTheGroundAndLandsWhenItCalms) {
  std::shared_ptr<NPC> pheasant;
  for (const auto& k : GameTables::nPCs)
    if (k->NpcName == "Pheasant") pheasant = std::make_shared<NPC>(*k);
  ASSERT_TRUE(pheasant);
  ASSERT_EQ(pheasant->Birds, 1);
  // Changes the copy made above; the shared table row stays as shipped.
  pheasant->LockLevel = -1;  // in the pool from the first level
  useKinds({pheasant});
  // The first argument is 11 because a wounded animal only bolts from there on; up to 10 it would
  // walk on, see AnimalTest.cpp.
  WaveManager* waves = startHunt(11, 1);
  AINPC* bird = animals().front();
  GameManager::Get()->weapon = waves->Gun();
  // On the flat ground the terrain is at height 0.
  auto height = [&] { return bird->transform().position().y; };
  EXPECT_NEAR(height(), 0, 0.05f);
  // Enough to pass the half mark without killing: at damage level 0 a hit deals 98 of 100, so
  // about 41 percent of the hit points remain.
  bird->Damage(waves->Gun()->transform(), bird->currHP * 0.6f);
  ASSERT_EQ(bird->aiStatus, AINPC::AiStatus::Flee);
  // Followed through climb, flight and descent, so a short dip below the terrain is caught as well
  // as the final height.
  float lowest = height();
  for (int i = 0; i < 120; ++i) {
    frames(1);
    lowest = std::min(lowest, height());
  }
  EXPECT_GE(height(), 7);
  EXPECT_LE(height(), 10);
  // The limit for the box is 6 rather than 7, as it may reach a little below the bird's own
  // position.
  Vec3 low, high;
  bird->boxCollider()->worldBounds(low, high);
  EXPECT_GE(low.y, 6) << "the collider that can be hit flies with it";
  waves->SeductionTips();  // the lure calms every animal
  for (int i = 0; i < 240; ++i) {
    frames(1);
    lowest = std::min(lowest, height());
  }
  EXPECT_NEAR(height(), 0, 0.05f) << "it walks on the ground again";
  EXPECT_GE(lowest, -0.05f) << "never below the terrain";
}

}  // namespace
}  // namespace ws::test
