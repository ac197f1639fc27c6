/*
 * Exercises an animal's life in a hunt built from fixture kinds: spawning, being hit, fleeing,
 * dying, and the link between its agent's speed and its animation. A test takes the first animal
 * of a started hunt, sets its hit points or agent by hand, hits it with the gun's transform as the
 * source, and reads back hit points, status, target, score or gold. Damage changes hit points and
 * aiStatus at once, while the state machine and the agent's destination follow on the next frame,
 * so several tests check before and after stepping.
 */
#include <gtest/gtest.h>

#include "HuntWorld.h"
#include "audio/AudioMgr.h"
#include "hunt/AniStatus.h"

namespace ws::test {
namespace {

class Animal : public HuntWorld {
 protected:
  // One hunt of `P` with `count` land animals of kind 1 (LockLevel -1) on level 1.
  AINPC* hunt(int P = 1) {
    useKinds({kind(1, -1), kind(2, 30)});
    startHunt(P, 1);
    return animals().front();
  }
  // Passed to Damage as the source of a hit; the struck animal's target() is then expected to be
  // the same Gun().
  Transform& rig() { return WaveManager::Current()->Gun()->transform(); }
  // The animator's locomotion blend: 0 standing, 0.5 walking, 1 running.
  float blend(AINPC* a) { return a->animator()->getFloat(Constant::ColliderVector); }
};

struct DamageCase {
  int damageLevel;
  // Goes into isNewKind, which halves the damage taken.
  bool locked;
  // Hit points lost to a 100-point hit. The attribute adds 2 % a level counted from level 1: level
  // 6 gives 100 + 5 * 2 = 110, level 0 gives 98, and the new animal takes half, 55 or 49.
  float dealt;
};

TEST_F(Animal, DamageGrowsWithTheAttributeAndIsHalvedOnTheNewAnimal) {
  const DamageCase cases[] = {{0, false, 98}, {1, false, 100}, {6, false, 110},
                              {0, true, 49},  {1, true, 50},   {6, true, 55}};
  for (const DamageCase& c : cases) {
    SCOPED_TRACE("attributeDamage_Lv " + std::to_string(c.damageLevel) + (c.locked ? " on the new animal" : ""));
    // Must come before hunt(), so that each case hits an animal of its own world.
    freshWorld();
    AINPC* a = hunt();
    GameManager::Get()->attributeDamage_Lv(c.damageLevel);
    a->isNewKind = c.locked;
    // At level 1 an animal spawns with 50 hit points and this hit would kill it; 1000 leaves
    // enough to read off the damage.
    a->currHP = 1000;
    a->_nPC->HP = 1000;
    a->Damage(rig(), 100);
    EXPECT_FLOAT_EQ(a->currHP, 1000 - c.dealt);
    EXPECT_EQ(a->aiStatus, AINPC::AiStatus::Wander);
    EXPECT_EQ(a->target(), WaveManager::Current()->Gun());
  }
}

TEST_F(Animal, SpawnSetsLevelHitPointsOnTheAnimalAndItsKind) {
  // Hit points start at 50 and gain 2 for every full 20 levels: 19 gives 50, 39 gives 50 + 2 = 52,
  // and 100 gives 50 + 5 * 2 = 60. The pairs sit on both sides of the steps.
  const std::pair<int, float> cases[] = {{1, 50}, {19, 50}, {20, 52}, {39, 52}, {40, 54}, {100, 60}};
  for (auto [level, hp] : cases) {
    SCOPED_TRACE("level " + std::to_string(level));
    freshWorld();
    useKinds({kind(1, -1)});
    startHunt(1, level);
    AINPC* a = animals().front();
    EXPECT_FLOAT_EQ(a->currHP, hp);
    EXPECT_FLOAT_EQ(a->_nPC->HP, hp);
    EXPECT_FLOAT_EQ(a->GetHpRatio(), 1);
    EXPECT_EQ(a->agent->stoppingDistance, 2);
    EXPECT_EQ(a->agent->angularSpeed, 250);
    EXPECT_EQ(a->Walk.Dir, 20);  // twice the area's range of 10
    EXPECT_EQ(a->Run.Dir, 50);
    EXPECT_EQ(a->Run.speed, 4);
    EXPECT_EQ(a->idel.count, 3);  // the template's own value stays
  }
}

TEST_F(Animal, AShotsHitCarriesItsOwnUpgradeAndSource) {
  AINPC* a = hunt();
  GameManager::Get()->attributeDamage_Lv(1);  // the profile's now: the shot was fired at 6
  a->currHP = 1000;
  a->_nPC->HP = 1000;
  Hit hit;
  // The target is taken from this pointer, so it has to name the gun's own transform.
  hit.from = &rig();
  hit.damage = 100;
  // Wins over the profile's level 1: the hit deals 110, where the profile would give 100.
  hit.damageLevel = 6;
  a->Damage(hit);
  EXPECT_FLOAT_EQ(a->currHP, 1000 - 110);
  EXPECT_EQ(a->target(), WaveManager::Current()->Gun());
}

TEST_F(Animal, AHitEqualToTheHitPointsKillsAndBooksTheKill) {
  AINPC* a = hunt();
  WaveManager* waves = WaveManager::Current();
  GameManager* gm = GameManager::Get();
  // At level 1 damage is neither raised nor lowered, which the exact amounts below rely on.
  GameManager::Get()->attributeDamage_Lv(1);
  a->currHP = 35.5f;
  // Leaves about 0.01 hit points: a sliver above zero must not count as dead.
  a->Damage(rig(), 35.49f);
  ASSERT_GT(a->currHP, 0);
  // Read after the first hit, so the difference below is the kill's score_ alone.
  const int score = gm->Score();
  a->Damage(rig(), a->currHP);
  EXPECT_EQ(a->currHP, 0);
  EXPECT_EQ(a->aiStatus, AINPC::AiStatus::Dead);
  EXPECT_FALSE(a->agent->enabled());
  EXPECT_EQ(gm->Score(), score + a->score_);
  EXPECT_EQ(gm->huntGold, 100);
  EXPECT_EQ(waves->NpcList.size(), 1u);
  frames(20);  // a crossfade under way finishes first
  EXPECT_TRUE(a->animator()->isInState("Die"));
}

TEST_F(Animal, ADeadAnimalOnlyPlaysTheHitSound) {
  GameObject* sound = engine->createObject("Audio");
  AudioMgr* audio = sound->addComponent<AudioMgr>();
  // The only hit clip, so the name of the last sound played is known in advance.
  audio->hit.push_back(std::make_shared<AudioClip>("Hit_Flesh_1", 1, 8000, std::vector<int16_t>(8000, 1000)));
  AINPC* a = hunt();
  GameManager* gm = GameManager::Get();
  a->Damage(rig(), 1000);
  ASSERT_EQ(a->aiStatus, AINPC::AiStatus::Dead);
  // The killing hit may have played a sound too, so the second hit is measured against this count.
  const size_t playing = audio->playaudioList.size();
  const int score = gm->Score(), gold = gm->huntGold;
  const Vec3 at = a->transform().position();
  a->Damage(rig(), 1000);
  EXPECT_EQ(audio->playaudioList.size(), playing + 1);
  EXPECT_EQ(audio->playaudioList.back()->gameObject().name(), "Hit_Flesh_1");
  EXPECT_EQ(a->currHP, 0);
  EXPECT_EQ(gm->Score(), score);
  EXPECT_EQ(gm->huntGold, gold);
  EXPECT_EQ(WaveManager::Current()->NpcList.size(), 1u);
  frames(30);
  EXPECT_EQ(a->transform().position(), at);
}

TEST_F(Animal, UpToLevelTenAWoundedAnimalWalksOnToANewTarget) {
  AINPC* a = hunt(10);
  frames(5);
  for (int hit = 0; hit < 4; ++hit) {
    SCOPED_TRACE("hit " + std::to_string(hit));
    // Read before the hit, because the new destination is compared with it one frame later.
    const Vec3 before = a->agent->destination();
    a->Damage(rig(), 5);
    EXPECT_EQ(a->aiStatus, AINPC::AiStatus::Wander);
    // The hit clears the current state at once; the next frame enters Walk afresh, and that picks
    // the new destination.
    EXPECT_EQ(a->fsm()->currAniStatus, nullptr);
    frames(1);
    EXPECT_EQ(a->fsm()->currAniStatus, a->fsm()->state(AniType::Walk));
    EXPECT_NE(a->agent->destination(), before);
  }
}

TEST_F(Animal, FromLevelElevenAWoundedAnimalBoltsAtHalfItsHitPoints) {
  AINPC* a = hunt(11);
  GameManager::Get()->attributeDamage_Lv(1);  // hits deal what they say
  frames(5);
  const Vec3 walkTarget = a->agent->destination();
  a->Damage(rig(), 20);  // 50 → 30: still above half
  EXPECT_EQ(a->aiStatus, AINPC::AiStatus::Wander);
  frames(1);
  EXPECT_EQ(a->agent->destination(), walkTarget);
  a->Damage(rig(), 5);  // 30 → 25: half
  EXPECT_EQ(a->aiStatus, AINPC::AiStatus::Flee);
  frames(1);
  EXPECT_EQ(a->fsm()->currAniStatus, a->fsm()->state(AniType::Run));
  // A hit on an animal already fleeing, 25 → 20, must not send it back to wandering.
  a->Damage(rig(), 5);
  EXPECT_EQ(a->aiStatus, AINPC::AiStatus::Flee);
}

TEST_F(Animal, LocomotionBlendFollowsTheAgentsSpeed) {
  AINPC* a = hunt();
  // Zero stands, anything above 0 up to and including 1 walks, and anything faster runs; 1 and
  // 1.01 pin the boundary.
  const std::pair<float, float> cases[] = {{0, 0}, {0.4f, 0.5f}, {1, 0.5f}, {1.01f, 1}, {4, 1}};
  for (auto [speed, expected] : cases) {
    a->agent->speed = speed;
    // Called directly rather than through a frame, so nothing else can change the speed just set.
    a->M_Update();
    EXPECT_EQ(blend(a), expected) << "speed " << speed;
  }
}

TEST_F(Animal, AnAnimalLeftUndrivenOrDeadIsNotDriven) {
  AINPC* a = hunt();
  // A value the update never writes (it sets 0, 0.5 or 1), so finding it unchanged shows that the
  // blend was not touched.
  a->animator()->setFloat(Constant::ColliderVector, -1);
  // True means M_Update leaves the animal alone, whatever the name suggests.
  a->IsEnable = true;
  a->agent->speed = 4;
  a->M_Update();
  EXPECT_EQ(blend(a), -1);
  // Cleared again, so that the Dead status is the one thing holding the update back.
  a->IsEnable = false;
  a->aiStatus = AINPC::AiStatus::Dead;
  a->M_Update();
  EXPECT_EQ(blend(a), -1);
}

TEST_F(Animal, ArrivingStopsTheAgent) {
  AINPC* a = hunt();
  // IsMoving() turning true is what marks the arrival here; the agent is stopped by the end of the
  // following frame.
  ASSERT_TRUE(framesUntil([&] { return a->IsMoving(); }));
  frames(1);
  EXPECT_EQ(a->agent->speed, 0);
  EXPECT_EQ(a->agent->acceleration, 0);
  EXPECT_TRUE(a->agent->isStopped());
  const Vec3 at = a->transform().position();
  frames(60);
  EXPECT_LT(flatDistance(a->transform().position(), at), 0.05f);
  EXPECT_EQ(blend(a), 0);
}

}  // namespace
}  // namespace ws::test
