/*
 * Runs small hunts headlessly and checks how the wave manager fills, scores, rewards and disperses
 * a herd. The usual path is tables first, then startHunt, which seeds the random source, writes
 * profile level P and game level L, builds ground and sites and steps two frames; only then are
 * there animals to read. Results come from the manager's animal list and from the GameManager's
 * score and gold. Tests that loop over cases call freshWorld before installing tables, so score,
 * gold and singletons do not carry over. Expected draws are either replayed with an equal seed or
 * accepted as a set of allowed outcomes.
 */
#include <gtest/gtest.h>

#include <set>

#include "HuntWorld.h"
#include "platform/core/Random.h"

namespace ws::test {
namespace {

using WaveSetup = HuntWorld;

// P is the profile level and L the game level. In each row target equals animals times perAnimal,
// as in 2 x 11 = 22, so the scores of a full wave add up to the target exactly.
struct CountCase {
  int P, L;
  int animals, target, perAnimal;
};

TEST_F(WaveSetup, AnimalCountAndTargetScoreFollowProfileAndLevel) {
  // The count follows P alone, as P / 5 + 2 in whole numbers: 9 gives 3, 10 gives 4, and the row
  // with P = 14, L = 3 still gives 4. The last row shows the count stopping at 40.
  const CountCase cases[] = {
      {1, 1, 2, 22, 11}, {5, 5, 3, 30, 10}, {9, 9, 3, 30, 10}, {10, 10, 4, 40, 10},
      {15, 15, 5, 50, 10}, {40, 40, 10, 100, 10}, {14, 3, 4, 20, 5},
      // A profile level far past the table still makes a bounded wave.
      {2147483647, 100, 40, 200, 5},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE("P=" + std::to_string(c.P) + " L=" + std::to_string(c.L));
    freshWorld();
    useKinds({kind(1, -1)});
    startHunt(c.P, c.L);
    EXPECT_EQ(static_cast<int>(animals().size()), c.animals);
    EXPECT_EQ(GameManager::Get()->LevelmaxScore, c.target);
    for (AINPC* a : animals()) EXPECT_EQ(a->score_, c.perAnimal);
  }
}

TEST_F(WaveSetup, NewAnimalComesFirstAndEveryAnimalOfItsKindIsMarked) {
  // Kind 2 is introduced on level 5; at P = 5 it is also in the pool and may be drawn again.
  bool drawnAgain = false, drawnOnce = false;
  // Which case a seed produces is left to the draw, so seeds are tried until both have appeared,
  // twelve at most.
  for (uint64_t seed = 1; seed <= 12 && !(drawnAgain && drawnOnce); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    freshWorld();
    useKinds({kind(1, -1), kind(2, 5)});
    startHunt(5, 5, seed);
    std::vector<AINPC*> list = animals();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->_nPC->ID, 2);
    int ofNewKind = 0;
    for (AINPC* a : list) {
      EXPECT_EQ(a->isNewKind, a->_nPC->ID == 2);
      ofNewKind += a->_nPC->ID == 2;
    }
    // Scores are copied after every draw: a second draw of the new kind gives all of them s.
    const int newScore = ofNewKind > 1 ? 10 : 15;
    // An animal of any other kind scores 10, as in the P = 5, L = 5 row above; a new animal that
    // stays single scores half as much again, 15.
    for (AINPC* a : list) EXPECT_EQ(a->score_, a->_nPC->ID == 2 ? newScore : 10);
    (ofNewKind > 1 ? drawnAgain : drawnOnce) = true;
  }
  // Without this check the test could pass having seen only one of the two score rules.
  EXPECT_TRUE(drawnAgain && drawnOnce) << "the seeds should show both a single and a repeated new kind";
}

// Kind 2 unlocks at level 4 and level 4 is played, but the profile is already at 5. An animal
// counts as new only when the profile has not moved past the level, so nothing is marked and the
// scores stay equal.
TEST_F(WaveSetup, ReplayingALowerLevelAddsNoNewAnimal) {
  useKinds({kind(1, -1), kind(2, 4)});
  startHunt(5, 4);
  ASSERT_EQ(animals().size(), 3u);
  for (AINPC* a : animals()) {
    EXPECT_FALSE(a->isNewKind);
    EXPECT_EQ(a->score_, 7);  // 21 over three
  }
}

TEST_F(WaveSetup, KindsComeFromTheirPoolAndLockLevel) {
  struct Case {
    const char* scene;
    int P;
    std::set<int> allowed;
  };
  // The sets name what may appear, not what must. The scene name is matched with its letter case:
  // "Scene_4" draws kinds 1 and 3, while "scene_4" draws the water kind 4.
  const Case cases[] = {
      {"Scene_1", 1, {1}},      // 3 unlocks at 6, 4 is a water kind, 5 neither
      {"Scene_1", 6, {1, 3}},
      {"Scene_4", 6, {1, 3}},   // the autumn ground is land, whatever its name's case
      {"scene_4", 6, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " P=" + std::to_string(c.P));
    freshWorld();
    useKinds({kind(1, -1), kind(3, 6), kind(4, 0, 1), kind(5, -1, 0)});
    startHunt(c.P, 1, 3, c.scene);
    // The loop below would pass on an empty wave, so emptiness is ruled out first.
    ASSERT_FALSE(animals().empty());
    for (AINPC* a : animals()) EXPECT_TRUE(c.allowed.count(a->_nPC->ID)) << "kind " << a->_nPC->ID;
  }
}

// P = 10 unlocks all five kinds, whose highest lock level is 5, and makes 10 / 5 + 2 = 4 animals.
// The last argument, 12, becomes the area's randomRange, which bounds the start positions.
TEST_F(WaveSetup, AnimalsStartOnTheMeshWithinTheirAreaAndCarryTheirKindsGold) {
  useKinds({kind(1, -1), kind(2, 0), kind(3, 1), kind(4, 4), kind(5, 5)});
  startHunt(10, 1, 7, "Scene_1", 1, 12);
  WaveManager* waves = WaveManager::Current();
  ASSERT_TRUE(waves->Placed());
  const Vec3 centre = waves->NpcPoint->transform().position();
  ASSERT_EQ(animals().size(), 4u);
  for (AINPC* a : animals()) {
    EXPECT_LE(flatDistance(a->StartPos, centre), 12.0f + 0.01f);
    EXPECT_NEAR(a->StartPos.y, 0, 0.3f);
    EXPECT_EQ(a->gameObject().tag(), Constant::NpcTag);
    EXPECT_EQ(a->gameObject().layer(), Constant::Npclayer);
    EXPECT_TRUE(a->gameObject().activeSelf());
    const int lock = a->_nPC->LockLevel;
    EXPECT_EQ(a->_nPC->Gold, lock >= 4 ? 120 : 100) << "kind " << a->_nPC->ID;
  }
}

TEST_F(WaveSetup, PlacesTheRigAtTheChosenSiteAndSweepsTheSun) {
  useKinds({kind(1, -1)});
  startHunt(1, 1, 5, "Scene_1", 3);
  WaveManager* waves = WaveManager::Current();
  ASSERT_NE(waves->Gun(), nullptr);
  Transform* point = waves->PlayerPoint();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(&point->parent()->gameObject(), waves->_PlayerTran[waves->pointindex].get());
  EXPECT_EQ(waves->Gun()->transform().parent(), point);
  // Site and area share one index, so the animals' area must be the one that lies in front of the
  // chosen player site.
  EXPECT_EQ(waves->NpcPoint->transform().parent(), &waves->_WaveTran[waves->pointindex]->transform());

  GameObject* sun = engine->findWithTag(Constant::LightTag);
  EXPECT_NEAR(waves->maxRotate, 30, 1e-3);
  EXPECT_NEAR(sun->transform().localEulerAngles().x, 50, 1e-2);
  seconds(25);
  // Comparing through deltaAngle keeps the check independent of whether the heading reads as -15
  // or 345.
  EXPECT_NEAR(math::deltaAngle(sun->transform().localEulerAngles().y, -15), 0, 1.0f);
  seconds(30);
  // After 55 seconds in all the heading has reached maxRotate, 30, hence the tighter tolerance
  // than in mid-sweep. The height of 50 must not have changed.
  EXPECT_NEAR(math::deltaAngle(sun->transform().localEulerAngles().y, 30), 0, 0.1f);
  EXPECT_NEAR(sun->transform().localEulerAngles().x, 50, 1e-2);
}

TEST_F(WaveSetup, LoadWeaponReplacesTheRig) {
  useKinds({kind(1, -1)});
  WaveManager* waves = startHunt(1, 1);
  GameObject* first = waves->Gun();
  ASSERT_NE(first, nullptr);
  // The Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<GameObject> firstRef = first;
  waves->LoadWeapon(1000);
  frames(1);
  EXPECT_FALSE(firstRef);
  ASSERT_NE(waves->Gun(), nullptr);
  EXPECT_EQ(waves->Gun()->transform().parent(), waves->PlayerPoint());

  // The old rig goes even when there is nothing to replace it, so Gun() ends up null rather than
  // keeping the previous weapon.
  waves->LoadWeapon(1003);  // no rig registered for it
  frames(1);
  EXPECT_EQ(waves->Gun(), nullptr);
  EXPECT_EQ(logLines("no rig for weapon 1003"), 1);
}

TEST_F(WaveSetup, PastTheLastAuthoredLevelTheLevelNumberSetsTheTarget) {
  useKinds({kind(1, -1)});
  startHunt(101, 101);
  // In whole numbers this is 222 / 22 = 10 points for each of the 22 animals, 220 in total.
  EXPECT_EQ(GameManager::Get()->LevelmaxScore, (20 * 10 + 22) / 22 * 22);
  EXPECT_EQ(animals().size(), 22u);
  EXPECT_EQ(logLines("no level record 101"), 1);
}

struct KillGoldCase {
  int lockLevel, gold;
};

TEST_F(WaveSetup, ANewPlayerWhoMissesAThirdOfTheShotsCanWinTheFirstThreeLevels) {
  for (int L = 1; L <= 3; ++L) {
    SCOPED_TRACE("level " + std::to_string(L));
    freshWorld();
    GameTables::Create();  // the shipped tables
    auto level = GameTables::FindLevel(L);
    ASSERT_TRUE(level);
    const std::string scene = level->SceneName;
    WaveManager* waves = startHunt(L, L, 1, scene);
    GameManager* gm = GameManager::Get();
    auto gun = GameTables::FindGun(SaveManager::Get()->PlayerInfo.mainWeapon);
    ASSERT_TRUE(gun);
    // Plain body hits of the starting weapon, no upgrade: how many each animal takes.
    Transform& shooter = engine->createObject("Shooter")->transform();
    std::vector<std::pair<int, int>> hitsAndScore;
    const std::vector<Ref<AINPC>> spawned = waves->NpcList;  // a kill takes the animal off the list
    for (const Ref<AINPC>& ref : spawned) {
      AINPC* animal = ref.get();
      const int score = animal->score_;
      int hits = 0;
      // The limit of 20 hits ends the loop even if the damage never brings the animal down.
      while (animal->currHP > 0 && hits < 20) {
        animal->Damage(shooter, static_cast<float>(gun->damage));
        ++hits;
      }
      hitsAndScore.emplace_back(hits, score);
    }
    // The fewest hits that win: more than half the target score.
    int fewest = 1000;
    const size_t n = hitsAndScore.size();
    // Each value of pick is one subset of the animals, bit i standing for animal i. With two
    // animals, 1 and 2 are the single kills and 3 is both; starting at 1 leaves out the empty
    // subset.
    for (unsigned pick = 1; pick < (1u << n); ++pick) {
      int hits = 0, score = 0;
      for (size_t i = 0; i < n; ++i)
        if (pick & (1u << i)) hits += hitsAndScore[i].first, score += hitsAndScore[i].second;
      // The comparison is strict: with a target of 22, a score of 11 does not win.
      if (static_cast<float>(score) > 0.5f * static_cast<float>(gm->LevelmaxScore)) fewest = std::min(fewest, hits);
    }
    // Adding 2 before dividing rounds the misses up. A load of 5 gives 7 / 3 = 2 misses and 3
    // landed shots.
    const int landed = gun->bullet - (gun->bullet + 2) / 3;  // a third of the load missed
    EXPECT_LE(fewest, landed) << gun->Name_id << " with " << gun->bullet << " bullets of " << gun->damage;
  }
}

TEST_F(WaveSetup, KillBooksGoldByLockLevelAndScoreOnce) {
  const KillGoldCase cases[] = {{-1, 100}, {0, 100}, {1, 100}, {4, 120}, {5, 120}, {9, 140}};
  for (const KillGoldCase& c : cases) {
    SCOPED_TRACE("LockLevel " + std::to_string(c.lockLevel));
    freshWorld();
    useKinds({kind(1, c.lockLevel)});
    // The profile must reach the kind's lock level for it to be drawn, and must be at least 1 for
    // the kinds locked at -1 and 0.
    WaveManager* waves = startHunt(std::max(1, c.lockLevel), 1);
    GameManager* gm = GameManager::Get();
    AINPC* first = waves->NpcList[0].get();
    const int before = gm->Score();
    waves->RemoveNpc(first);
    EXPECT_EQ(gm->huntGold, c.gold);
    EXPECT_EQ(gm->Score(), before + first->score_);
    const size_t left = waves->NpcList.size();
    // Removing the same animal twice must change neither gold, score nor list, so one kill cannot
    // pay out twice.
    waves->RemoveNpc(first);
    EXPECT_EQ(gm->huntGold, c.gold);
    EXPECT_EQ(gm->Score(), before + first->score_);
    EXPECT_EQ(waves->NpcList.size(), left);
  }
}

// Herd flee: the hit animal at the origin, neighbours at these distances.
struct FleeCase {
  int P;
  // False means no animal may bolt, whatever its distance.
  bool anyone;
};

TEST_F(WaveSetup, HerdBoltsOnlyFromLevelTenAndOnlyWithinSixUnits) {
  const float distances[] = {2, 5.9f, 6.1f, 12, 4};
  for (FleeCase c : {FleeCase{9, false}, FleeCase{10, true}, FleeCase{11, true}}) {
    for (uint64_t seed : {3u, 11u, 29u}) {
      SCOPED_TRACE("P=" + std::to_string(c.P) + " seed " + std::to_string(seed));
      freshWorld();
      useKinds({kind(1, -1)});
      // Six animals: P / 5 + 2 with P = 20, but the profile level under test is set afterwards.
      WaveManager* waves = startHunt(20, 1);
      SaveManager::Get()->PlayerInfo.Level = c.P;
      std::vector<AINPC*> list = animals();
      ASSERT_EQ(list.size(), 6u);
      list[0]->transform().setPosition(Vec3(0, 0, 0));
      for (size_t i = 1; i < list.size(); ++i) {
        list[i]->transform().setPosition(Vec3(distances[i - 1], 0, 0));
        list[i]->aiStatus = AINPC::AiStatus::Wander;
      }
      // Both sources start from the same seed here, after the spawning draws, so the replay
      // matches what Flee draws.
      engine->random().seed(seed);
      Random replay(seed);
      waves->Flee(list[0]->transform());
      for (size_t i = 1; i < list.size(); ++i) {
        bool near = distances[i - 1] < 6;
        // The order of the conditions matters: a number is drawn only for an animal that is
        // eligible and near. At level 10 the ones at 2, 5.9 and 4 take a draw each, in list order,
        // and those at 6.1 and 12 take none; an extra draw would shift the later results.
        bool bolts = c.anyone && near && replay.range(0, 4) == 2;
        EXPECT_EQ(list[i]->aiStatus == AINPC::AiStatus::Flee, bolts) << "animal at " << distances[i - 1];
      }
      EXPECT_EQ(list[0]->aiStatus, AINPC::AiStatus::Wander);
    }
  }
}

TEST_F(WaveSetup, HerdFleeCanBeSwitchedOff) {
  useKinds({kind(1, -1)});
  WaveManager* waves = startHunt(20, 1);
  SaveManager::Get()->huntTuning.ISFlee = false;
  std::vector<AINPC*> list = animals();
  for (AINPC* a : list) a->transform().setPosition(Vec3(0, 0, 1));
  // Level 20 and a shared position meet the other conditions for bolting, so over 40 calls only
  // the switch holds the herd still.
  for (int i = 0; i < 40; ++i) waves->Flee(list[0]->transform());
  for (AINPC* a : list) EXPECT_EQ(a->aiStatus, AINPC::AiStatus::Wander);
}

TEST_F(WaveSetup, LureSendsLivingAnimalsHomeAtRunSpeed) {
  useKinds({kind(1, -1)});
  WaveManager* waves = startHunt(10, 1);
  std::vector<AINPC*> list = animals();
  ASSERT_EQ(list.size(), 4u);
  list[0]->aiStatus = AINPC::AiStatus::Flee;
  // Setting the health directly leaves the dead animal in the list, so the lure has to pass over
  // it by itself; its destination must stay as it was.
  list[1]->currHP = 0;
  const Vec3 away = list[1]->agent->destination();
  waves->SeductionTips();
  EXPECT_EQ(list[0]->aiStatus, AINPC::AiStatus::Wander);
  EXPECT_NEAR(flatDistance(list[0]->agent->destination(), list[0]->StartPos), 0, 0.3f);
  EXPECT_EQ(list[0]->agent->speed, list[0]->Run.speed);
  EXPECT_EQ(list[1]->agent->destination(), away);
}

}  // namespace
}  // namespace ws::test

namespace ws::test {
namespace {

TEST_F(WaveSetup, TheNewestGroundsManagerIsTheInstanceFromItsCreation) {
  useKinds({kind(1, -1)});
  buildGround();
  WaveManager* old = engine->createObject("Old")->addComponent<WaveManager>();
  EXPECT_EQ(WaveManager::Get(), old);
  WaveManager* fresh = engine->createObject("New")->addComponent<WaveManager>();
  EXPECT_EQ(WaveManager::Current(), fresh);
  // The older manager goes while the newer one is current, and its destruction must not clear the
  // instance.
  engine->destroy(&old->gameObject());
  frames(1);
  EXPECT_EQ(WaveManager::Current(), fresh);
  engine->destroy(&fresh->gameObject());
  frames(1);
  EXPECT_EQ(WaveManager::Current(), nullptr);
  EXPECT_EQ(WaveManager::Get(), nullptr) << "asking makes no manager";
  EXPECT_EQ(engine->findObjectOfType<WaveManager>(), nullptr);
}

}  // namespace
}  // namespace ws::test
