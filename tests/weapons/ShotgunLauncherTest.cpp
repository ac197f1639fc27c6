// The pump shotgun's three pellets and the rocket launcher's stock, each with its own take on
// the bullet-camera shot and on running dry.
#include <gmock/gmock.h>

#include "WeaponWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/BulletScript.h"
#include "weapons/ProjectileScript.h"
#include "weapons/PumpShotgunScript.h"
#include "weapons/RocketLauncherScript.h"

namespace ws::test {
namespace {

using Shotgun = WeaponWorld;
using Launcher = WeaponWorld;

// Counts the bullet cameras that are on by walking the engine's objects and adding one for a
// BulletScript whose camera object is active in the hierarchy. A bullet without a camera adds
// nothing, because the null check comes before the dereference.
int camerasShown(Engine& engine) {
  int n = 0;
  for (GameObject* go : engine.allObjects(false))
    if (auto* b = go->getComponent<BulletScript>()) n += b->moveCamera && b->moveCamera->gameObject().activeInHierarchy();
  return n;
}

// Both raise their sight the way the rifles do; the shotgun's shows its reticle while it is up.
TEST_F(Shotgun, TheShotgunAndTheLauncherRaiseTheirSightWithTheFinger) {
  struct Case {
    int gunId;
    const char* aimParameter;
    float aimFov;  // as the shipped rig sets it
    bool reticle;
  };
  for (const Case& c : {Case{1005, "Aim Scope 1", 22, true}, Case{1004, "Aim", 25, false}}) {
    SCOPED_TRACE("weapon " + std::to_string(c.gunId));
    // A new world per gun keeps the first gun's shot, animal and HUD records out of the second's
    // checks. The rig has to be loaded after it.
    freshWorld();
    loadRig(c.gunId);
    animalAhead(25, "Deer");
    Camera* view = dynamic_cast<ScopedWeapon*>(weapon)->gunCamera.get();
    ASSERT_TRUE(view);
    SpriteRenderer* reticle = nullptr;
    if (c.reticle) {
      reticle = dynamic_cast<PumpShotgunScript*>(weapon)->sightRenderers.scope1SpriteRenderer.get();
      ASSERT_TRUE(reticle);
    }
    frames(1);
    if (reticle) {
      EXPECT_FALSE(reticle->enabled());
    }
    press();
    frames(40);
    EXPECT_TRUE(weapon->isAiming);
    EXPECT_TRUE(weapon->anim->getBool(c.aimParameter));
    EXPECT_NEAR(view->fieldOfView, c.aimFov, 0.5f);
    if (reticle) {
      EXPECT_TRUE(reticle->enabled());
    }
    // back() on an empty list is undefined, so the test stops here if no target was shown.
    ASSERT_FALSE(hud->aimed.empty());
    EXPECT_EQ(hud->aimed.back(), "Deer");
    release();
    EXPECT_FALSE(weapon->isAiming);
    EXPECT_FALSE(weapon->anim->getBool(c.aimParameter));
    if (reticle) {
      EXPECT_FALSE(reticle->enabled());
    }
    // The release fired at the animal; the sight eases back once the bullet camera is done.
    framesUntil([this] { return !gm->isShotMove; }, 600);
    frames(60);
    // The view has to be more than 10 degrees wider than when aimed: above 32 for the shotgun,
    // above 35 for the launcher.
    EXPECT_GT(view->fieldOfView, c.aimFov + 10) << "easing back out";
  }
}

TEST_F(Shotgun, AShotAtAnAnimalSendsThreePelletsBehindOneCamera) {
  loadRig(1005);
  AINPC* boar = animalAhead(15, "Boar");
  frames(1);
  shoot(3);
  ASSERT_TRUE(gm->isShotMove);
  EXPECT_EQ(objectsNamed("Pellet"), 3);
  EXPECT_EQ(camerasShown(*engine), 1);
  EXPECT_EQ(objectsNamed("BulletTrail"), 3);
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_NE(state(), "Fire");
  // Time scale is 0 during the flight, so its length has to be measured on the unscaled clock.
  const float started = engine->time().unscaledTime();
  framesUntil([this] { return !gm->isShotMove; }, 600);
  // The ray meets the boar at 14.2, a little before its position at 15. At a tenth of a second per
  // unit that is 1.42 s, which the lower limit raises to 1.5 s.
  EXPECT_NEAR(engine->time().unscaledTime() - started, WeaponBasic::kShotDelay + WeaponBasic::TravelTime(14.2f),
              2 * kFrame);
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_FLOAT_EQ(musicVolume(), 0.5f);
  // The damage is read a few frames after the shot has ended, when game time runs again and the
  // pellets have struck.
  frames(3);
  EXPECT_FLOAT_EQ(boar->currHP, 1000 - 3 * static_cast<float>(gm->Gun->damage)) << "every pellet strikes";
  EXPECT_EQ(objectsNamed("Pellet"), 0);
  EXPECT_EQ(objectsNamed("BulletTrail"), 0);
  EXPECT_EQ(objectsNamed("Shell"), 1);
}

TEST_F(Shotgun, AMissPlaysTheMissForEveryPellet) {
  loadRig(1005);
  shoot(3);
  EXPECT_EQ(objectsNamed("Pellet"), 3);
  EXPECT_EQ(playing("shootmiss"), 3);
  EXPECT_EQ(camerasShown(*engine), 0);
  EXPECT_EQ(state(), "Fire");
  // Three pellets cost one shell, and the HUD is told once: a second update would make ElementsAre
  // fail.
  EXPECT_EQ(weapon->currentAmmo, weapon->ammo - 1);
  EXPECT_THAT(hud->bulletShows, ::testing::ElementsAre(weapon->ammo - 1));
}

TEST_F(Shotgun, TheLastShellOffersMoreOnlyBelowHalfTheTarget) {
  struct Case {
    int score;
    bool hitAnimal;
    int panels;
    bool gameOver;
  };
  // Half of the target of 40 is 20. A miss at 19 is below it and brings the offer; at exactly 20
  // the level ends. A hit ends it even at score 0.
  const Case cases[] = {{19, false, 1, false}, {20, false, 0, true}, {0, true, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score) + (c.hitAnimal ? ", a hit" : ", a miss"));
    loadRig(1005);
    gm->score = c.score;  // of a target of 40
    weapon->currentAmmo = 1;
    if (c.hitAnimal) animalAhead(10);
    frames(1);
    // Cleared right before the shot, so the count below belongs to this shot alone.
    hud->adPanels = 0;
    shoot(3);
    EXPECT_EQ(hud->adPanels, c.panels);
    EXPECT_EQ(gm->IsGameOver, c.gameOver);
    if (!c.gameOver) {
      frames(30);
      EXPECT_FALSE(gm->IsGameOver) << "the hunt goes on behind the offer";
    }
    framesUntil([this] { return !gm->isShotMove; }, 600);
    frames(150);  // an ended level has shown its result before the next one starts
    engine->destroy(rig);
    // The cases share one world, and an animal left standing would turn a later case's miss into a
    // hit.
    for (GameObject* go : engine->allObjects())
      if (go->compareTag("Npc")) engine->destroy(go);
    frames(1);
  }
}

TEST_F(Shotgun, TheRewardAlwaysLoadsItFull) {
  loadRig(1005);
  weapon->currentAmmo = 2;
  // The magazine goes from 2 to full within the call, before any frame is run here, while the
  // animation has only begun to open the gun.
  weapon->Reload(1);
  EXPECT_EQ(weapon->currentAmmo, weapon->ammo);
  EXPECT_EQ(state(), "Reload Open");
}

TEST_F(Launcher, CountsItsWholeStockAndFiresWithoutACoolDown) {
  loadRig(1004);
  const int stock = gm->Gun->bullet;
  ASSERT_GE(stock, 2);
  // ammo is what one load holds, a single rocket, while currentAmmo and bulletcount both start at
  // the whole stock and go down together with each shot.
  EXPECT_EQ(weapon->ammo, 1);
  EXPECT_EQ(weapon->currentAmmo, stock);
  EXPECT_EQ(weapon->bulletcount, stock);
  shoot(2);
  shoot(2);  // straight after: no cool-down
  EXPECT_EQ(objectsNamed("Rocket"), 2);
  EXPECT_EQ(weapon->bulletcount, stock - 2);
  EXPECT_EQ(weapon->currentAmmo, stock - 2);
  EXPECT_THAT(hud->bulletShows, ::testing::ElementsAre(stock - 1, stock - 2));
  EXPECT_EQ(playing("shootmiss"), 2);
  // The count of two rockets above makes sure that this loop has something to check.
  for (GameObject* go : engine->allObjects())
    if (auto* r = go->getComponent<ProjectileScript>()) {
      EXPECT_TRUE(r->isUseFore) << "a miss flies free";
    }
}

TEST_F(Launcher, AnEmptyStockFiresNothingAndTheLastRocketOffersMoreOrEnds) {
  struct Case {
    int stock;
    int score;
    int rockets, panels;
    bool gameOver;
  };
  // With no stock nothing is fired, offered or ended. The last rocket follows the shotgun's rule:
  // a miss at 0 brings the offer, a miss at 20, half the target, ends the level.
  const Case cases[] = {
      {0, 0, 0, 0, false},
      {1, 0, 1, 1, false},
      {1, 20, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stock " + std::to_string(c.stock) + ", score " + std::to_string(c.score));
    loadRig(1004);
    gm->score = c.score;
    // Both counters are set, since the launcher keeps its stock in both; changing one would leave
    // them disagreeing.
    weapon->bulletcount = c.stock;
    weapon->currentAmmo = c.stock;
    hud->adPanels = 0;
    frames(1);
    shoot(2);
    EXPECT_EQ(objectsNamed("Rocket"), c.rockets);
    EXPECT_EQ(hud->adPanels, c.panels);
    EXPECT_EQ(gm->IsGameOver, c.gameOver);
    if (c.stock == 0) {
      EXPECT_TRUE(touch()->IsPressUp) << "the release stays pending";
    }
    frames(150);
    engine->destroy(rig);
    // Rockets that missed are still flying and would be counted in the next case.
    for (GameObject* go : engine->allObjects())
      if (go->name() == "Rocket") engine->destroy(go);
    frames(1);
  }
}

TEST_F(Launcher, AfterTheRewardEveryRocketIsFollowedByAReload) {
  loadRig(1004);
  const int stock = gm->Gun->bullet;
  weapon->bulletcount = 0;
  weapon->currentAmmo = 0;
  // The call refills bulletcount at once but leaves the weapon out of ammunition until the reload
  // has played. From then on currentAmmo holds the one loaded rocket, not the whole stock as at
  // the start.
  weapon->Reload(0);
  EXPECT_EQ(weapon->bulletcount, stock);
  EXPECT_TRUE(weapon->outOfAmmo);
  std::vector<std::string> entered;
  // The state is recorded on entry because Reload is already over when the wait below returns.
  weapon->anim->addStateEnterListener([&](const std::string& s) { entered.push_back(s); });
  framesUntil([this] { return !weapon->outOfAmmo && state() == "Idle"; }, 600);
  EXPECT_EQ(weapon->currentAmmo, 1);
  EXPECT_THAT(entered, ::testing::Contains("Reload"));
  shoot(2);
  EXPECT_EQ(objectsNamed("Rocket"), 1);
  EXPECT_EQ(weapon->currentAmmo, 0);
  EXPECT_EQ(weapon->bulletcount, stock - 1);
  frames(2);
  EXPECT_TRUE(weapon->outOfAmmo) << "empty with rockets left: a reload comes";
  EXPECT_FALSE(dynamic_cast<RocketLauncherScript*>(weapon)->projectileRenderer->activeSelf())
      << "the tube shows no rocket meanwhile";
  // The stock is not empty here, but the tube is: a release now must not launch a second rocket.
  shoot(2);
  EXPECT_EQ(objectsNamed("Rocket"), 1) << "no rocket before the reload";
  framesUntil([this] { return !weapon->outOfAmmo && state() == "Idle"; }, 600);
  EXPECT_EQ(weapon->currentAmmo, 1);
  EXPECT_TRUE(dynamic_cast<RocketLauncherScript*>(weapon)->projectileRenderer->activeSelf());
}

TEST_F(Launcher, ARocketAtAnAnimalIsCarriedThereInFrozenTimeAndBlowsUpOnContact) {
  loadRig(1004);
  AINPC* bear = animalAhead(20, "Bear");
  // The wolf is not the one aimed at, so any harm it takes comes from the blast.
  AINPC* beside = animalAhead(20, "Wolf", 3);
  frames(1);
  shoot(2);
  ASSERT_TRUE(gm->isShotMove);
  GameObject* rocket = rootNamed("Rocket");
  ASSERT_TRUE(rocket);
  ProjectileScript* script = rocket->getComponent<ProjectileScript>();
  EXPECT_FALSE(script->isUseFore);
  EXPECT_TRUE(script->moveCamera->activeSelf());
  auto* launcher = dynamic_cast<RocketLauncherScript*>(weapon);
  EXPECT_FALSE(launcher->SkinnedMesh->activeSelf()) << "the tube is out of the way of the view";
  EXPECT_NE(state(), "Fire");
  framesUntil([this] { return !gm->isShotMove; }, 600);
  EXPECT_TRUE(launcher->SkinnedMesh->activeSelf());
  frames(3);
  const float damage = static_cast<float>(gm->Gun->damage);
  // The bear loses the damage exactly once: being struck and standing in the blast must not add
  // up.
  EXPECT_FLOAT_EQ(bear->currHP, 1000 - damage);
  EXPECT_FLOAT_EQ(beside->currHP, 1000 - damage) << "caught in the blast";
  EXPECT_EQ(objectsNamed("Explosion"), 1);
}

}  // namespace
}  // namespace ws::test
