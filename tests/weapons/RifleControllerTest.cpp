// The scoped rifles' frame: the scope up while the finger is down, the target display, the lens,
// the aim sound, reloads by hand and by themselves.
#include <gmock/gmock.h>

#include "WeaponWorld.h"
#include "core/GameTables.h"
#include "platform/render/Material.h"
#include "weapons/BoltActionSniperScript.h"
#include "weapons/SniperScript.h"

namespace ws::test {
namespace {

using RifleControllers = WeaponWorld;

// The lens material and colours of either rifle.
struct Lens {
  std::shared_ptr<Material> material;
  // Both cases of lensOf fill these in this order by position: up takes defaultColor, down takes
  // fadeColor. Swapping the two names would swap the colours the tests expect.
  Vec4 up, down;
};
// The lens fields are read through the concrete scripts, so the weapon is cast to each in turn.
// The second cast is not checked, so w must be one of these two types.
Lens lensOf(WeaponBasic* w) {
  if (auto* s = dynamic_cast<SniperScript*>(w)) return {s->scopeRenderMaterial, s->defaultColor, s->fadeColor};
  auto* b = dynamic_cast<BoltActionSniperScript*>(w);
  return {b->scopeRenderMaterial, b->defaultColor, b->fadeColor};
}
float aimFovOf(WeaponBasic* w) {
  if (auto* s = dynamic_cast<SniperScript*>(w)) return s->aimFOV;
  return dynamic_cast<BoltActionSniperScript*>(w)->aimFOV;
}

TEST_F(RifleControllers, TheScopeRisesWithTheFingerAndTheDisplayFollowsTheAimedAnimal) {
  for (int id : {1000, 1001}) {
    SCOPED_TRACE("weapon " + std::to_string(id));
    loadRig(id);
    animalAhead(25, "Deer");
    const Lens lens = lensOf(weapon);
    ASSERT_TRUE(lens.material);
    frames(1);
    EXPECT_EQ(lens.material->color, lens.down);
    press();
    // Forty frames give the camera time to ease to within half a degree of the aim view.
    frames(40);
    EXPECT_TRUE(weapon->isAiming);
    EXPECT_TRUE(weapon->anim->getBool("Aim"));
    EXPECT_EQ(lens.material->color, lens.up);
    EXPECT_NEAR(camera->fieldOfView, aimFovOf(weapon), 0.5f);
    ASSERT_FALSE(hud->aimed.empty());
    EXPECT_EQ(hud->aimed.back(), "Deer");
    // Turning away while the finger stays down: the crosshair is on empty ground.
    finger().dragBy(Vec2(500, 0), 10);
    // The drag takes ten frames; the other five let the display catch up with the empty ground.
    frames(15);
    EXPECT_EQ(hud->aimed.back(), "");
    EXPECT_TRUE(weapon->isAiming);
    EXPECT_GT(rig->transform().localEulerAngles().y, 15) << "the drag turned the body";
    release();
    EXPECT_FALSE(weapon->isAiming) << "the scope is down before the shot";
    EXPECT_FALSE(weapon->anim->getBool("Aim"));
    EXPECT_EQ(lens.material->color, lens.down);
    frames(60);
    EXPECT_GT(camera->fieldOfView, aimFovOf(weapon) + 10) << "easing back out";
    engine->destroy(rig);
    // Both rifles are tested in one world, so a deer left standing could come under the next
    // rifle's crosshair.
    for (GameObject* go : engine->allObjects())
      if (go->compareTag("Npc")) engine->destroy(go);
    frames(1);
    // Without this, the next pass could read a name that this one left behind.
    hud->aimed.clear();
  }
}

TEST_F(RifleControllers, TheAimSoundPlaysOncePerRaiseOfTheScope) {
  loadRig(1000);
  // The clip must outlast the thirty frames below, or isPlaying would already be false.
  weapon->SoundClips.aimSound = quietClip("Aim", 5);
  AudioSource* main = weapon->mainAudioSource.get();
  press();
  frames(30);
  EXPECT_TRUE(main->isPlaying());
  // Thirty frames at 60 a second are about 0.5 s, so a clip started once is near there, while one
  // restarted each frame would stay near zero.
  EXPECT_GT(main->time(), 0.45f) << "not started again every frame";
  release();
  frames(70);
  press();
  frames(3);
  EXPECT_LT(main->time(), 0.1f) << "a new raise plays it again";
}

TEST_F(RifleControllers, AnEmptyRifleStaysEmptyUntilTheRewardReloadsIt) {
  for (int id : {1000, 1001}) {
    SCOPED_TRACE("weapon " + std::to_string(id));
    loadRig(id);
    weapon->currentAmmo = 0;
    frames(60 * 5);
    EXPECT_TRUE(weapon->outOfAmmo);
    EXPECT_EQ(weapon->currentAmmo, 0);
    pressAndRelease();
    EXPECT_EQ(objectsNamed("Bullet"), 0);
    EXPECT_TRUE(touch()->IsPressUp) << "the release waits for bullets";
    weapon->Reload(0);
    frames(1);
    EXPECT_EQ(weapon->currentAmmo, weapon->ammo);
    EXPECT_FALSE(weapon->outOfAmmo);
    framesUntil([this] { return !weapon->isReloading; }, 300);
    frames(2);
    // One short of a full load: the release made while empty was kept and spent one round once
    // isReloading cleared.
    EXPECT_EQ(weapon->currentAmmo, weapon->ammo - 1) << "the waiting release fires after the reload";
    engine->destroy(rig);
    frames(1);
  }
}

TEST_F(RifleControllers, AutomaticReloadRefillsAfterItsDelay) {
  struct Case {
    int id;
    const char* reloadState;
  };
  for (Case c : {Case{1000, "Reload Out Of Ammo"}, Case{1001, "Reload Open"}}) {
    SCOPED_TRACE("weapon " + std::to_string(c.id));
    loadRig(c.id);
    if (auto* s = dynamic_cast<SniperScript*>(weapon)) {
      s->autoReload = true;
      s->autoReloadDelay = 0.5f;
    } else if (auto* b = dynamic_cast<BoltActionSniperScript*>(weapon)) {
      b->autoReload = true;
      b->autoReloadDelay = 0.5f;
    }
    weapon->currentAmmo = 0;
    // Twenty frames are about 0.33 s, short of the 0.5 s delay. The fifteen after the listener is
    // added bring it to about 0.58 s, so the refill and its motion must fall in that second
    // stretch.
    frames(20);
    EXPECT_TRUE(weapon->outOfAmmo);
    std::vector<std::string> entered;
    // The listener holds a reference to this pass's vector, so the rig is destroyed before the
    // vector goes out of scope.
    weapon->anim->addStateEnterListener([&](const std::string& s) { entered.push_back(s); });
    frames(15);
    EXPECT_EQ(weapon->currentAmmo, weapon->ammo);
    EXPECT_FALSE(weapon->outOfAmmo);
    EXPECT_THAT(entered, ::testing::Contains(c.reloadState));
    engine->destroy(rig);
    frames(60);
  }
}

TEST_F(RifleControllers, AHandReloadPlaysTheMotionForWhatIsLeft) {
  struct Case {
    int id;
    int left;
    // Passed to Reload: 0 asks for the full load, while 2 leaves exactly two rounds.
    int count;
    const char* state;
    int after;  // kFullLoad: the weapon's load in the shipped table
  };
  constexpr int kFullLoad = -1;
  const Case cases[] = {
      {1000, 3, 0, "Reload Ammo Left", kFullLoad},
      {1000, 0, 0, "Reload Out Of Ammo", kFullLoad},
      {1000, 0, 2, "Reload Out Of Ammo", 2},
      {1001, 3, 0, "Reload Open", kFullLoad},
      {1001, 0, 0, "Reload Open", kFullLoad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("weapon " + std::to_string(c.id) + " with " + std::to_string(c.left) + " left");
    loadRig(c.id);
    weapon->currentAmmo = c.left;
    frames(1);
    weapon->Reload(c.count);
    // No frame runs between Reload and these checks, so the motion, the count and outOfAmmo must
    // change within the call itself. isReloading is checked only after a frame.
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(weapon->currentAmmo, c.after == kFullLoad ? GameTables::FindGun(c.id)->bullet : c.after);
    EXPECT_FALSE(weapon->outOfAmmo);
    frames(1);
    EXPECT_TRUE(weapon->isReloading);
    engine->destroy(rig);
    frames(1);
  }
}

TEST_F(RifleControllers, TheSilencerShowsExactlyWhenFitted) {
  for (int id : {1000, 1001, 1002, 1003}) {
    loadRig(id, false);
    GameObject* silencer = weapon->WeaponAttachmentRenderers.silencerRenderer.get();
    ASSERT_TRUE(silencer) << id;
    // Compared with the weapon's own flag, so the test holds for rifles with and without a
    // silencer.
    EXPECT_EQ(silencer->activeSelf(), weapon->silencer) << id;
    engine->destroy(rig);
    frames(1);
  }
}

TEST_F(RifleControllers, DuringABulletCameraShotTheScopeStaysAsItWas) {
  loadRig(1001);
  animalAhead(30);
  const Lens lens = lensOf(weapon);
  press();
  frames(30);
  release();
  ASSERT_TRUE(gm->isShotMove);
  // Read after the release, once the bullet camera is running: the test asks only that these
  // values stay frozen, whatever they are.
  const float fov = camera->fieldOfView;
  const Vec4 colour = lens.material->color;
  const bool aiming = weapon->isAiming;
  frames(60);
  // The shot must still be in flight here, or the comparisons below would cover time after it
  // ended.
  EXPECT_TRUE(gm->isShotMove);
  EXPECT_FLOAT_EQ(camera->fieldOfView, fov);
  EXPECT_EQ(lens.material->color, colour);
  EXPECT_EQ(weapon->isAiming, aiming);
}

}  // namespace
}  // namespace ws::test
