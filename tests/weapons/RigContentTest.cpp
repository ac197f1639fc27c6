// The weapon content: every rig, projectile, effect and prop loads, and each rig is put
// together the way the hunt and the controllers expect.
#include <gmock/gmock.h>

#include "WeaponWorld.h"
#include "platform/anim/AnimatorController.h"
#include "weapons/BoltActionSniperScript.h"
#include "weapons/BulletScript.h"
#include "weapons/ProjectileScript.h"
#include "weapons/PumpShotgunScript.h"
#include "weapons/RocketLauncherScript.h"
#include "weapons/SniperScript.h"

namespace ws::test {
namespace {

using RigContent = WeaponWorld;

// What one rig must offer: the registered type name of its controller, the animator states that
// must be playable and the name of its aiming parameter, which is not the same for each weapon.
struct RigCase {
  int id;
  const char* controller;
  std::vector<const char*> states;
  const char* aimParameter;
};

// These strings are matched against the content letter for letter, so "Inser Shell" has to be
// spelled as the animator spells it. A renamed state or parameter must be changed here too.
const RigCase kRigs[] = {
    {1000, "SniperScript", {"Fire", "Reload Out Of Ammo", "Reload Ammo Left", "Inspect", "Wait", "Draw"}, "Aim"},
    {1001, "BoltActionSniperScript", {"Fire", "Reload Open", "Inser Shell", "Reload Close", "Inspect", "Wait", "Draw"}, "Aim"},
    {1002, "SniperScript", {"Fire", "Reload Out Of Ammo", "Reload Ammo Left", "Inspect", "Wait", "Draw"}, "Aim"},
    {1003, "BoltActionSniperScript", {"Fire", "Reload Open", "Inser Shell", "Reload Close", "Inspect", "Wait", "Draw"}, "Aim"},
    {1005, "PumpShotgunScript", {"Fire", "Reload Open", "Inser Shell", "Reload Close", "Inspect", "Wait", "Draw"}, "Aim Scope 1"},
    {1004, "RocketLauncherScript", {"Fire", "Reload", "Inspect", "Wait", "Draw"}, "Aim"},
};

TEST_F(RigContent, EveryWeaponOfTheTableHasARigBuiltAsTheHuntExpects) {
  for (const RigCase& c : kRigs) {
    SCOPED_TRACE("weapon " + std::to_string(c.id));
    // A failed ASSERT leaves the whole test, so the weapons after this one in the table would go
    // unchecked. The EXPECT lines let the loop go on.
    ASSERT_TRUE(GameTables::FindGun(c.id)) << "no Gun record";
    // Passing false leaves the weapon and the player controller disabled, as the checks below
    // confirm, so the rig is seen as it was built.
    WeaponBasic* w = loadRig(c.id, false);
    ASSERT_TRUE(w);
    // The arms are the body's first child and carry the weapon, its animator and the main camera.
    EXPECT_EQ(&rig->transform().child(0)->gameObject(), &w->gameObject());
    // Asks the registry for the type name of the actual object, so a rig carrying the wrong
    // controller class is caught.
    EXPECT_EQ(engine->registry().typeOf(*w)->name, c.controller);
    EXPECT_FALSE(w->enabled());
    EXPECT_FALSE(fps->enabled());
    EXPECT_TRUE(inspect->enabled());
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->gameObject().compareTag("MainCamera"));
    ASSERT_TRUE(fps->body());
    EXPECT_TRUE(fps->body()->freezeRotation);
    ASSERT_TRUE(fps->playerCanvas);
    EXPECT_FALSE(fps->playerCanvas->activeSelf());
    // The canvas is inactive at this point, so the search is told to include inactive objects.
    EXPECT_TRUE(fps->playerCanvas->getComponentInChildren<TouchMove>(true)) << "the canvas has no touch surface";
    ASSERT_TRUE(w->anim);
    const AnimatorController* ctrl = w->anim->runtimeController();
    ASSERT_TRUE(ctrl);
    // play reports whether the state was found, so a missing one is named in the failure message.
    for (const char* s : c.states) EXPECT_TRUE(w->anim->play(s)) << s;
    // findParameter gives an index, and a negative one means that the controller has no such
    // parameter.
    for (const char* p : {c.aimParameter, "Wait", "Draw"}) EXPECT_GE(ctrl->findParameter(p), 0) << p;
    EXPECT_TRUE(w->Templates.bulletTemplate) << "no bullet template";
    EXPECT_TRUE(w->muzzleParticles && w->sparkParticles && w->muzzleFlashLight);
    EXPECT_FALSE(w->muzzleFlashLight->activeSelf()) << "the muzzle light starts off";
    // The rig is removed and a frame run before the next is loaded, so only one rig is in the
    // world at a time.
    engine->destroy(rig);
    frames(1);
  }
}

TEST_F(RigContent, ProjectilesCarryAHiddenBulletCameraAimedAtThemselves) {
  for (const char* path : {"Weapons/Bullet", "Weapons/Pellet", "Weapons/Rocket"}) {
    SCOPED_TRACE(path);
    GameObject* go = engine->instantiate(*engine->resources().loadTemplate(path));
    BulletBasic* b = go->getComponent<BulletBasic>();
    ASSERT_TRUE(b);
    GameObject* cam = nullptr;
    // A BulletScript refers to its camera as a component and a ProjectileScript as an object, so
    // both are brought down to one GameObject pointer. A projectile of neither class leaves it
    // null and fails the check after the branches.
    if (auto* s = dynamic_cast<BulletScript*>(b)) {
      ASSERT_TRUE(s->moveCamera);
      cam = &s->moveCamera->gameObject();
      // Each surface needs at least one template, since a bullet picks its impact effect from
      // these lists.
      for (auto* set : {&s->bloodImpactTemplates, &s->metalImpactTemplates, &s->dirtImpactTemplates,
                        &s->concreteImpactTemplates})
        EXPECT_FALSE(set->empty());
      EXPECT_FALSE(s->hit.empty());
    } else if (auto* r = dynamic_cast<ProjectileScript*>(b)) {
      cam = r->moveCamera.get();
      EXPECT_TRUE(r->explosionTemplate);
    }
    ASSERT_TRUE(cam);
    // The camera starts switched off, so an ordinary shot does not take over the view.
    EXPECT_FALSE(cam->activeSelf());
    ASSERT_TRUE(go->getComponent<Rigidbody>());
    EXPECT_FALSE(go->getComponent<Rigidbody>()->isKinematic) << "a missed shot must fly";
    engine->destroy(go);
  }
}

TEST_F(RigContent, EffectsAndPropsLoad) {
  for (const char* path : {"Weapons/Explosion", "Weapons/BulletTrail", "Weapons/Casing", "Weapons/Shell",
                           "Weapons/Impacts/Blood_1", "Weapons/Impacts/Metal_2", "Weapons/Props/Target",
                           "Weapons/Props/ExplosiveBarrel", "Weapons/Props/GasTank", "Weapons/Props/PracticeRange",
                           "Ui/TouchSurface"}) {
    SCOPED_TRACE(path);
    // Building the object goes further than loading the template: it also catches a component that
    // throws while being created.
    EXPECT_NO_THROW(engine->instantiate(*engine->resources().loadTemplate(path)));
  }
}

}  // namespace
}  // namespace ws::test
