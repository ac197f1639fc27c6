// The single shot of the scoped rifles: ammunition, the cool-down, a release that waits for the
// weapon, the bullet-camera shot in frozen time and the decision when the weapon runs dry.
#include <gmock/gmock.h>

#include "WeaponWorld.h"
#include "core/GameTables.h"
#include "platform/input/GamepadMapper.h"
#include "platform/tween/Tweens.h"
#include "weapons/BulletScript.h"
#include "StartedEngine.h"

namespace ws::test {
namespace {

using ::testing::ElementsAre;

// The starting rifle's load in the shipped table.
int fullLoad() { return GameTables::FindGun(1000)->bullet; }

TEST(WeaponBasicInfo, LoadsTheMagazineAndTheLaunchersStock) {
  struct Case {
    int id, bullet;
    int ammo, current, bulletcount;
  };
  const Case cases[] = {
      {1000, 5, 5, 5, 0},
      {1005, 6, 6, 6, 0},
      {1004, 5, 1, 5, 5},  // one rocket per load, the whole stock counted apart
  };
  for (const Case& c : cases) {
    StartedEngine engine;
    WeaponBasic* w = engine.createObject("W")->addComponent<WeaponBasic>();
    // Both fields start with values that Info must overwrite: the sway has to go off, and the
    // stale 9 has to become 0, or 5 for the launcher, rather than be added to.
    w->weaponSway = true;
    w->bulletcount = 9;
    w->Gun = std::make_shared<Gun>();
    w->Gun->ID = c.id;
    w->Gun->bullet = c.bullet;
    w->Info();
    EXPECT_EQ(w->ammo, c.ammo) << c.id;
    EXPECT_EQ(w->currentAmmo, c.current) << c.id;
    EXPECT_EQ(w->bulletcount, c.bulletcount) << c.id;
    EXPECT_FALSE(w->weaponSway);
  }
}

TEST(WeaponBasicTravel, TakesOneAndAHalfSecondsPerFifteenUnitsWithinLimits) {
  struct Case {
    float distance, seconds;
  };
  // The travel is distance / 15 * 1.5, held between 1.5 and 4 seconds: 20 units give 2.0 and 30
  // give 3.0, while 10 would give 1.0 and is raised to 1.5, and 60 would give 6.0 and is cut to 4.
  for (Case c : {Case{10, 1.5f}, Case{30, 3.0f}, Case{60, 4.0f}, Case{0, 1.5f}, Case{20, 2.0f}})
    EXPECT_FLOAT_EQ(WeaponBasic::TravelTime(c.distance), c.seconds) << c.distance;
}

using RifleShot = WeaponWorld;

// With no animal ahead the shot takes the plain path: time keeps running, the arms play Fire, and
// the bullet flies as a physics body while its own camera stays off.
TEST_F(RifleShot, AReleaseOnEmptyGroundSendsAFlyingBulletAndPlaysTheMiss) {
  loadRig(1000);
  shoot();
  EXPECT_EQ(weapon->currentAmmo, fullLoad() - 1);
  EXPECT_THAT(hud->bulletShows, ElementsAre(fullLoad() - 1));
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_FALSE(gm->isShotMove);
  EXPECT_EQ(playing("shootmiss"), 1);
  EXPECT_EQ(state(), "Fire");
  ASSERT_EQ(objectsNamed("Bullet"), 1);
  GameObject* bullet = rootNamed("Bullet");
  ASSERT_TRUE(bullet);
  EXPECT_NEAR(glm::length(bullet->getComponent<Rigidbody>()->velocity()), weapon->bulletForce, weapon->bulletForce * 0.02f);
  EXPECT_FALSE(bullet->getComponent<BulletScript>()->moveCamera->gameObject().activeSelf());
  EXPECT_EQ(bullet->getComponent<BulletBasic>()->weapon.get(), rig) << "the bullet knows the rig fired it";
  EXPECT_EQ(objectsNamed("Casing"), 1);
  EXPECT_EQ(objectsNamed("BulletTrail"), 0) << "only a bullet-camera shot leaves a trail";
}

TEST_F(RifleShot, TheRightButtonOrEscapeWhileHeldLowersTheScopeWithoutAShot) {
  struct Case {
    const char* what;
    std::function<void(ScriptedInput&)> cancel;
  };
  // On the shipped touch surface, as it stands (it says it is a touch device).
  const Case cases[] = {
      {"right button", [](ScriptedInput& in) { in.press(centre(), 1).wait(2).release(1); }},
      {"Escape", [](ScriptedInput& in) { in.tapKey(Key::Escape, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshWorld();
    loadRig(1000);
    press();
    frames(30);
    ASSERT_TRUE(weapon->isAiming);
    c.cancel(finger());
    framesUntil([this] { return finger().idle(); }, 20);
    frames(2);
    EXPECT_FALSE(weapon->isAiming) << "the scope goes down at once";
    release();
    frames(5);
    EXPECT_EQ(weapon->currentAmmo, fullLoad());
    EXPECT_EQ(objectsNamed("Bullet"), 0);
    EXPECT_FALSE(touch()->IsPressUp) << "no release is left pending";
    shoot();
    EXPECT_EQ(weapon->currentAmmo, fullLoad() - 1) << "the next press aims and fires as ever";
  }
}

TEST_F(RifleShot, TheRightButtonAloneAimsAndFiresOnItsRelease) {
  loadRig(1000);
  finger().press(centre(), 1).wait(30);
  framesUntil([this] { return finger().idle(); }, 40);
  ASSERT_TRUE(weapon->isAiming) << "the right button raises the scope";
  finger().release(1);
  frames(5);
  EXPECT_EQ(weapon->currentAmmo, fullLoad() - 1);
  EXPECT_EQ(objectsNamed("Bullet"), 1);

  // Escape takes back a shot aimed with the right button too.
  framesUntil([this] { return !gm->isShotMove; }, 600);
  // The first shot's cool-down has to be over here, otherwise the unchanged count below could come
  // from the cool-down and not from Escape.
  frames(60);
  finger().press(centre(), 1).wait(30).tapKey(Key::Escape, 2).release(1);
  framesUntil([this] { return finger().idle(); }, 60);
  frames(5);
  EXPECT_EQ(weapon->currentAmmo, fullLoad() - 1);
}

TEST_F(RifleShot, AGameControllerAimsTurnsAndFiresAsTheFingerDoes) {
  loadRig(1000);
  InputSystem& input = engine->system<InputSystem>();
  input.submit(InputEvent::pointerMove(centre()));
  // An axis keeps its last submitted value, so the left trigger stays held through the turn and
  // the shot until a 0 is sent for it.
  input.submit(InputEvent::gamepadAxis(GamepadMapper::LeftTrigger, 1));
  frames(30);
  ASSERT_TRUE(weapon->isAiming) << "the left trigger raises the scope";
  const float yawBefore = rig->transform().localEulerAngles().y;
  input.submit(InputEvent::gamepadAxis(GamepadMapper::RightX, 0.6f));
  frames(10);
  input.submit(InputEvent::gamepadAxis(GamepadMapper::RightX, 0));
  frames(2);
  EXPECT_GT(rig->transform().localEulerAngles().y, yawBefore + 0.5f) << "the right stick turns";
  input.submit(InputEvent::gamepadAxis(GamepadMapper::RightTrigger, 1));
  frames(5);
  EXPECT_EQ(weapon->currentAmmo, fullLoad() - 1) << "the right trigger fires";
  input.submit(InputEvent::gamepadAxis(GamepadMapper::RightTrigger, 0));
  input.submit(InputEvent::gamepadAxis(GamepadMapper::LeftTrigger, 0));
  framesUntil([this] { return !gm->isShotMove; }, 600);
  framesUntil([this] { return state() == "Idle"; }, 600);

  // Letting the left trigger go without firing takes the shot back.
  input.submit(InputEvent::gamepadAxis(GamepadMapper::LeftTrigger, 1));
  frames(30);
  ASSERT_TRUE(weapon->isAiming);
  input.submit(InputEvent::gamepadAxis(GamepadMapper::LeftTrigger, 0));
  frames(10);
  EXPECT_FALSE(weapon->isAiming);
  EXPECT_EQ(weapon->currentAmmo, fullLoad() - 1);
}

TEST_F(RifleShot, AReleaseInsideTheCoolDownIsSpentAndTheNextOneFires) {
  loadRig(1000);
  shoot();
  ASSERT_EQ(weapon->currentAmmo, fullLoad() - 1);
  shoot();  // well inside 1 / fireRate
  EXPECT_EQ(weapon->currentAmmo, fullLoad() - 1);
  EXPECT_FALSE(touch()->IsPressUp) << "the release was taken, not left pending";
  // This is 1 / fireRate seconds as frames at 60 a second, rounded down: a fireRate of 2 would
  // give 30 frames. Passing them without input shows that the release was dropped and not queued.
  frames(static_cast<int>(60 / weapon->fireRate));
  EXPECT_EQ(weapon->currentAmmo, fullLoad() - 1) << "a spent release does not come back";
  shoot();
  EXPECT_EQ(weapon->currentAmmo, fullLoad() - 2);
}

// A release during a reload waits in IsPressUp and is used once isReloading falls, but a new press
// in between withdraws it. The cool-down differs: there the release is consumed at once.
TEST_F(RifleShot, AReleaseDuringAReloadFiresWhenItEndsUnlessAPressCameBetween) {
  for (bool pressBetween : {false, true}) {
    SCOPED_TRACE(pressBetween ? "a press between" : "no press between");
    loadRig(1000);
    weapon->Reload(0);
    frames(1);
    ASSERT_TRUE(weapon->isReloading);
    pressAndRelease(2);
    EXPECT_EQ(weapon->currentAmmo, fullLoad()) << "no shot while reloading";
    EXPECT_TRUE(touch()->IsPressUp);
    // This press stays down past the end of the reload, so a full magazine at the check means that
    // the old release was discarded.
    if (pressBetween) press();
    framesUntil([this] { return !weapon->isReloading; }, 300);
    frames(2);
    EXPECT_EQ(weapon->currentAmmo, pressBetween ? fullLoad() : fullLoad() - 1);
    if (pressBetween) release();
    engine->destroy(rig);
    frames(1);
  }
}

TEST_F(RifleShot, TheBulletCameraShotFreezesTimeForTheTravelAndThenGivesItBack) {
  struct Case {
    float hitDistance, travel;
  };
  for (Case c : {Case{10, 1.5f}, Case{30, 3.0f}, Case{60, 4.0f}}) {
    SCOPED_TRACE("hit at " + std::to_string(c.hitDistance));
    loadRig(1000);
    // The ray stops at the near side of the animal's collider, so the animal stands 0.8 farther
    // than the wanted hit: 10.8 for a hit at 10, whose travel is 1.5 seconds.
    AINPC* deer = animalAhead(c.hitDistance + 0.8f);
    frames(1);
    const float hp = deer->currHP;
    pressAndRelease(3);
    ASSERT_TRUE(gm->isShotMove);
    // Unscaled time is measured because game time stands still at scale 0 and would show no travel
    // at all.
    const float started = engine->time().unscaledTime();
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_FLOAT_EQ(musicVolume(), 0.2f);
    EXPECT_EQ(hud->aimed.back(), "") << "the target display hides for the shot";
    EXPECT_EQ(playing("shootmiss"), 0);
    GameObject* bullet = rootNamed("Bullet");
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->getComponent<BulletScript>()->moveCamera->gameObject().activeSelf());
    const Vec3 muzzle = bullet->transform().position();

    framesUntil([this] { return !gm->isShotMove; }, 600);
    const float took = engine->time().unscaledTime() - started;
    // For a hit at 30 the freeze lasts kShotDelay plus 3.0 seconds, with two frames of slack for
    // the steps on which it begins and ends.
    EXPECT_NEAR(took, WeaponBasic::kShotDelay + c.travel, 2 * kFrame);
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_FLOAT_EQ(musicVolume(), 0.5f);
    EXPECT_LT(glm::length(bullet->transform().position() - muzzle), 0.5f + c.hitDistance + 1);
    // The strike gets three frames of running time before the hit points are compared and the
    // bullet and its trail must be gone.
    frames(3);
    EXPECT_FLOAT_EQ(deer->currHP, hp - static_cast<float>(gm->Gun->damage)) << "the bullet strikes on arrival";
    EXPECT_EQ(objectsNamed("Bullet"), 0);
    EXPECT_EQ(objectsNamed("BulletTrail"), 0);
    engine->destroy(rig);
    engine->destroy(&deer->gameObject());
    frames(1);
    // The check reads the last entry, so each pass starts with an empty list and cannot succeed on
    // an entry of the one before.
    hud->aimed.clear();
  }
}

TEST_F(RifleShot, NothingTurnsOrFiresWhileTheShotRuns) {
  loadRig(1000);
  animalAhead(20);
  frames(1);
  pressAndRelease(3);
  ASSERT_TRUE(gm->isShotMove);
  // These values are taken just after the shot began. In normal aiming the drag below would change
  // the rotations, and the new press the field of view.
  const Quat body = rig->transform().rotation();
  const Quat arms = weapon->transform().rotation();
  const float fov = camera->fieldOfView;
  finger().press(centre()).dragBy(Vec2(300, 120), 20).release();
  // An animal at 20 means about two seconds of travel, so half a second later the shot is still
  // running and the input really falls inside it.
  frames(30);
  EXPECT_TRUE(gm->isShotMove);
  EXPECT_EQ(weapon->currentAmmo, fullLoad() - 1);
  EXPECT_EQ(objectsNamed("Bullet"), 1);
  EXPECT_FLOAT_EQ(glm::dot(body, rig->transform().rotation()), 1);
  EXPECT_FLOAT_EQ(glm::dot(arms, weapon->transform().rotation()), 1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, fov) << "the scope stays as it was";
}

TEST_F(RifleShot, AnyColliderOnTheRayStartsTheShotAndOnlyAnAnimalSkipsTheFireState) {
  struct Case {
    const char* what;
    bool target;
    const char* tag;
    bool shotMove, fireState;
    int misses;
  };
  const Case cases[] = {
      {"an animal", true, "Npc", true, false, 0},
      {"an untagged collider on the animal layer", true, "Untagged", true, true, 0},
      {"nothing", false, "", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadRig(1000);
    // Retagging leaves the collider and its layer in place, so the second case tells two
    // conditions apart: the collider starts the shot, and the Npc tag is what skips Fire.
    if (c.target) animalAhead(15)->gameObject().setTag(c.tag);
    frames(1);
    shoot(3);
    EXPECT_EQ(gm->isShotMove, c.shotMove);
    EXPECT_EQ(state() == "Fire", c.fireState) << state();
    EXPECT_EQ(playing("shootmiss"), c.misses);
    // Sparks, flash and light come with every shot.
    EXPECT_TRUE(weapon->sparkParticles->isPlaying());
    // Frozen time holds the light on. After a plain shot its wait may already have run out, so the
    // light is checked only for a bullet-camera shot.
    if (c.shotMove) {
      EXPECT_TRUE(weapon->muzzleFlashLight->activeSelf()) << "its wait runs on game time";
    }
    framesUntil([this] { return !gm->isShotMove; }, 600);
    frames(5);
    EXPECT_FALSE(weapon->muzzleFlashLight->activeSelf());
    engine->destroy(rig);
    // The second case's target no longer carries the Npc tag, so the layer is needed as well to
    // find it; a leftover animal would stand in the next ray.
    for (GameObject* go : engine->allObjects())
      if (go->compareTag("Npc") || go->layer() == Constant::Npclayer) engine->destroy(go);
    frames(70);
  }
}

TEST_F(RifleShot, TheLastBulletOffersMoreOnAMissAndEndsTheLevelOnAHit) {
  struct Case {
    const char* what;
    bool hitAnimal;
    bool offerMadeBefore;
    int score;
    int panels;
    bool gameOver;
  };
  // The last two rows fix the limit: 60 is one and a half times a target of 40 and still gets the
  // offer, while 61 ends the level. A hit, or an offer already made, ends it even at score 0.
  const Case cases[] = {
      {"a miss below the limit", false, false, 0, 1, false},
      {"a hit", true, false, 0, 0, true},
      {"a miss after the offer was made", false, true, 0, 0, true},
      {"a miss at one and a half times the target", false, false, 60, 1, false},
      {"a miss past one and a half times the target", false, false, 61, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadRig(1000);
    gm->score = c.score;
    weapon->currentAmmo = 1;
    weapon->IsAd = c.offerMadeBefore;
    if (c.hitAnimal) animalAhead(12);
    frames(1);
    hud->adPanels = 0;
    shoot(3);
    EXPECT_EQ(weapon->currentAmmo, 0);
    EXPECT_EQ(hud->adPanels, c.panels);
    EXPECT_EQ(weapon->IsAd, c.offerMadeBefore || c.panels > 0);
    EXPECT_EQ(gm->IsGameOver, c.gameOver);
    framesUntil([this] { return !gm->isShotMove; }, 600);
    frames(150);  // an ended level has shown its result before the next one starts
    engine->destroy(rig);
    for (GameObject* go : engine->allObjects())
      if (go->compareTag("Npc")) engine->destroy(go);
    frames(1);
  }
}

TEST_F(RifleShot, ARigLeftInTheMiddleOfAShotGivesTimeBack) {
  loadRig(1000);
  // At 40 the travel is close to four seconds, so the 20 frames below leave the rig well inside
  // the shot when it is destroyed.
  animalAhead(40);
  frames(1);
  pressAndRelease(3);
  ASSERT_TRUE(gm->isShotMove);
  frames(20);
  engine->destroy(rig);
  frames(1);
  // The shot cannot finish without its rig, so the destruction itself has to undo the freeze, the
  // isShotMove flag and the lowered music; otherwise the game would stay stopped.
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_FALSE(gm->isShotMove);
  EXPECT_FLOAT_EQ(musicVolume(), 0.5f);
}

}  // namespace
}  // namespace ws::test
