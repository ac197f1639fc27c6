// A whole hunt with each kind of weapon on a shipped hunting ground, headless and fixed-step:
// the finger presses on an animal, the scope rises, lifting fires, the bullet-camera shot runs
// in frozen time, the animal takes its damage and the kill books score and gold.
#include <gmock/gmock.h>

#include <cmath>

#include "WeaponWorld.h"
#include "core/WeaponRigs.h"
#include "hunt/WaveManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/ingame/GameUI.h"

namespace ws::test {
namespace {

class WholeHunt : public WeaponWorld, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    WeaponWorld::SetUp();
    const int id = GetParam();
    engine->random().seed(4200 + id);
    PlayerInfo& profile = SaveManager::Get()->PlayerInfo;
    profile.Level = 1;
    profile.mainWeapon = id;
    profile.attributeDamage_Lv = 0;
    gm->level = 1;
    engine->scenes().loadScene("Scene_1");
    ASSERT_TRUE(WeaponRigs::Get());
    WeaponRigs::Get()->gunObjs = {GunObj{id, {"Weapons/" + std::to_string(id),
                                            engine->resources().loadTemplate("Weapons/" + std::to_string(id))}}};
    frames(2);
    waves = WaveManager::Current();
    ASSERT_TRUE(waves && waves->Placed());
    rig = waves->Gun();
    ASSERT_TRUE(rig);
    weapon = gm->WeaponBasic.get();
    fps = gm->fpsController.get();
    ASSERT_TRUE(weapon && fps);
    camera = weapon->gameObject().getComponentInChildren<Camera>(true);
    // The home screen's play button.
    gm->ClearData();
    gm->PlayGame();
    framesUntil([this] { return state() == "Idle"; }, 120);
    // The finger's drags are tried elsewhere; here the player simply turns to the animal.
    fps->minXValue = -180;
    fps->maxXValue = 180;
    fps->minYValue = -80;
    fps->maxYValue = 80;
  }

  // Turns body and arms so the crosshair lies on the middle of the animal's hit box.
  void aimAt(AINPC* animal) {
    Vec3 lo, hi;
    animal->getComponent<BoxCollider>()->worldBounds(lo, hi);
    const Vec3 target = (lo + hi) * 0.5f;
    const Transform* parent = rig->transform().parent();
    const Vec3 to = target - camera->transform().position();
    const Vec3 local = parent ? parent->inverseTransformDirection(to) : to;
    const float yaw = glm::degrees(std::atan2(local.x, local.z));
    const float pitch = -glm::degrees(std::atan2(local.y, glm::length(Vec2(local.x, local.z))));
    rig->transform().setLocalEulerAngles(Vec3(0, yaw, 0));
    fps->arms->transform().setLocalEulerAngles(Vec3(pitch, 0, 0));
  }

  AINPC* livingAnimal() const {
    for (const Ref<AINPC>& a : waves->NpcList)
      if (a && a->currHP > 0) return a.get();
    return nullptr;
  }

  // Presses on the animal, holds while following it, lifts; true when a bullet-camera shot began.
  bool shootAt(AINPC* animal) {
    finger().press(centre());
    for (int i = 0; i < 25; ++i) {
      aimAt(animal);
      engine->step(kFrame);
    }
    EXPECT_TRUE(weapon->isAiming) << "the scope rose";
    if (GameUI* ui = GameUI::_instance) {
      EXPECT_FLOAT_EQ(ui->_targetHpCanvasGroup->alpha, 1) << "the aimed animal's health shows";
    }
    finger().release();
    aimAt(animal);
    engine->step(kFrame);
    engine->step(kFrame);
    return gm->isShotMove;
  }

  WaveManager* waves = nullptr;
};

TEST_P(WholeHunt, TheFingerAimsFiresAndTheKillIsBooked) {
  AINPC* animal = livingAnimal();
  ASSERT_TRUE(animal);
  const float fullHp = animal->currHP;
  const float d = static_cast<float>(gm->Gun->damage) * (1 + (0 - 1) * 2 / 100.0f);  // damage level 0
  int shots = 0;
  while (animal->currHP > 0 && shots < 4) {
    ++shots;
    const float before = animal->currHP;
    ASSERT_TRUE(shootAt(animal)) << "shot " << shots << " found the animal";
    EXPECT_FLOAT_EQ(timeScale(), 0);
    const Vec3 at = animal->transform().position();
    const float started = engine->time().unscaledTime();
    framesUntil([this] { return !gm->isShotMove; }, 600);
    EXPECT_GT(engine->time().unscaledTime() - started, WeaponBasic::kShotDelay + 1.4f);
    EXPECT_LT(glm::distance(animal->transform().position(), at), 1e-4f) << "the world stood still";
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_FLOAT_EQ(musicVolume(), 0.5f);
    frames(6);
    EXPECT_FLOAT_EQ(animal->currHP, std::max(0.0f, before - d)) << "shot " << shots;
    frames(static_cast<int>(60 / weapon->fireRate) + 5);
    framesUntil([this] { return !weapon->isReloading && !weapon->outOfAmmo; }, 300);
  }
  EXPECT_EQ(shots, static_cast<int>(std::ceil(fullHp / d)));
  EXPECT_EQ(animal->aiStatus, AINPC::AiStatus::Dead);
  // Every animal that died (a rocket's blast may take a neighbour) is booked once.
  int score = 0, gold = 0;
  for (GameObject* go : engine->allObjects())
    if (auto* a = go->getComponent<AINPC>(); a && a->aiStatus == AINPC::AiStatus::Dead) {
      score += a->score_;
      gold += 100 + 10 * (a->_nPC->LockLevel / 2);
    }
  EXPECT_GE(score, animal->score_);
  EXPECT_EQ(gm->score, score);
  EXPECT_EQ(gm->huntGold, gold);
}

INSTANTIATE_TEST_SUITE_P(EachWeaponKind, WholeHunt, ::testing::Values(1000, 1001, 1005, 1004),
                         [](const ::testing::TestParamInfo<int>& info) {
                           switch (info.param) {
                             case 1000: return std::string("MagazineRifle");
                             case 1001: return std::string("BoltActionRifle");
                             case 1005: return std::string("PumpShotgun");
                             default: return std::string("RocketLauncher");
                           }
                         });

}  // namespace
}  // namespace ws::test
