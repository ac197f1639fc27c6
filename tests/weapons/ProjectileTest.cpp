// Bullets and rockets: who they damage, what they leave behind on each surface, the props they
// set off, how long they live, and the bullet camera that follows them.
#include <gmock/gmock.h>

#include "WeaponWorld.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/physics/SphereCollider.h"
#include "util/MaterialType.h"
#include "weapons/BulletDemo.h"
#include "weapons/BulletScript.h"
#include "weapons/ExplosiveBarrelScript.h"
#include "weapons/GasTankScript.h"
#include "weapons/ProjectileScript.h"
#include "weapons/TargetScript.h"

namespace ws::test {
namespace {

class Projectiles : public WeaponWorld {
 protected:
  void SetUp() override {
    WeaponWorld::SetUp();
    // No rig is loaded: entry 1000 of the gun table supplies the damage, and a bare object stands
    // in for the shooter that tests hand to their projectiles.
    gm->Gun = GameTables::FindGun(1000);
    gm->weapon = engine->createObject("Shooter");
  }
  // Adds up all three flesh clips, so the count holds whichever of them was picked.
  int hitSounds() const { return playing("Hit_Flesh_1") + playing("Hit_Flesh_2") + playing("Hit_Flesh_3"); }
  // A wall at z = 10 with the given tag.
  GameObject* wall(const std::string& tag) {
    GameObject* w = engine->createObject("Wall");
    w->setTag(tag);
    w->transform().setPosition(Vec3(0, 1, 10));
    // Half a unit thick around z = 10, so the face towards the shooter is at 9.75. It spans
    // heights -1 to 3, which puts a shot at height 1 in its middle.
    w->addComponent<BoxCollider>()->size = Vec3(6, 4, 0.5f);
    return w;
  }
};

TEST_F(Projectiles, AShotDealsTheDamageItWasFiredWithWhateverIsEquippedLater) {
  AINPC* deer = animalAt(Vec3(0, 1, 10));
  frames(1);
  // Noted before the gun is swapped below, since the table entry read afterwards is another one.
  const float fired = static_cast<float>(gm->Gun->damage);
  GameObject* b = launch("Weapons/Bullet", Vec3(0, 1, 0), Vec3(0, 0, 1), 100);
  b->getComponent<BulletBasic>()->weapon = gm->weapon;
  gm->Gun = GameTables::guns.back();  // another weapon equipped while the shot flies
  // With equal damage on both guns the last check would pass whichever one was used.
  ASSERT_NE(static_cast<float>(gm->Gun->damage), fired);
  framesUntil([&] { return deer->currHP < 1000; }, 60);
  EXPECT_FLOAT_EQ(deer->currHP, 1000 - fired);
}

TEST_F(Projectiles, ABulletStrikingAnAnimalDamagesItOnceAndIsGoneWhateverItsImpactSetting) {
  // Both settings must give the same outcome on an animal; the setting matters for other surfaces.
  for (bool destroyOnImpact : {true, false}) {
    SCOPED_TRACE(destroyOnImpact ? "destroy on impact" : "destroy later");
    AINPC* deer = animalAt(Vec3(0, 1, 10));
    // A second hit box in the same place: the bullet touches both in one step.
    GameObject* second = engine->createObject("Neck", &deer->transform());
    second->setTag(Constant::NpcTag);
    second->setLayer(Constant::Npclayer);
    second->addComponent<BoxCollider>()->size = Vec3(1, 1.2f, 1.6f);
    frames(1);
    GameObject* b = launch("Weapons/Bullet", Vec3(0, 1, 0), Vec3(0, 0, 1), 100);
    b->getComponent<BulletScript>()->destroyOnImpact = destroyOnImpact;
    b->getComponent<BulletBasic>()->weapon = gm->weapon;
    framesUntil([&] { return deer->currHP < 1000; }, 60);
    // Two more frames give a second hit or a second sound the chance to show up before the counts
    // are checked.
    frames(2);
    EXPECT_FLOAT_EQ(deer->currHP, 1000 - static_cast<float>(gm->Gun->damage));
    EXPECT_EQ(deer->target(), gm->weapon.get()) << "the animal knows where the shot came from";
    EXPECT_EQ(hitSounds(), 1);
    // The list can hold empty entries, hence the null test. rfind with position 0 asks whether the
    // name starts with the text.
    for (const auto& s : audio->playaudioList)
      if (s && s->gameObject().name().rfind("Hit_Flesh", 0) == 0) {
        EXPECT_FLOAT_EQ(s->volume, 0.5f);
      }
    EXPECT_EQ(objectsNamed("Bullet"), 0);
    EXPECT_EQ(objectsStartingWith("Blood_"), 0) << "an animal leaves no surface effect";
    // Cleared away before the next round puts a fresh animal in the same spot.
    engine->destroy(&deer->gameObject());
    frames(200);  // the hit sounds end
  }
}

TEST_F(Projectiles, EachSurfaceGetsOneOfItsOwnImpactEffectsFacingTheShooter) {
  for (const char* tag : {"Metal", "Dirt", "Concrete", "Blood"}) {
    SCOPED_TRACE(tag);
    GameObject* w = wall(tag);
    frames(1);
    launch("Weapons/Bullet", Vec3(0, 1, 0), Vec3(0, 0, 1), 100);
    framesUntil([this] { return objectsNamed("Bullet") == 0; }, 60);
    frames(1);
    const std::string prefix = std::string(tag) + "_";
    EXPECT_EQ(objectsStartingWith(prefix), 1);
    // Together with the check above, a total of one means the other three surfaces contributed
    // nothing.
    EXPECT_EQ(objectsStartingWith("Metal_") + objectsStartingWith("Dirt_") + objectsStartingWith("Concrete_") +
                  objectsStartingWith("Blood_"),
              1);
    for (GameObject* go : engine->allObjects())
      if (go->name().rfind(prefix, 0) == 0) {
        // The shot flies along +Z, so an effect facing the shooter has a forward z close to -1.
        EXPECT_LT(go->transform().forward().z, -0.9f) << "it faces back out of the wall";
        // 9.75 is the wall's near face: 10 less half of its 0.5 thickness.
        EXPECT_NEAR(go->transform().position().z, 9.75f, 0.5f);
      }
    engine->destroy(w);
    frames(200);  // effects clear away by themselves
    EXPECT_EQ(objectsStartingWith(prefix), 0);
  }
}

TEST_F(Projectiles, BothEffectsOfASurfaceComeUp) {
  wall("Metal");
  frames(1);
  std::set<std::string> seen;
  // Stops as soon as both names are seen. If the two were equally likely, 24 shots giving the same
  // one throughout would happen about once in 8 million runs.
  for (int i = 0; i < 24 && seen.size() < 2; ++i) {
    launch("Weapons/Bullet", Vec3(0, 1, 0), Vec3(0, 0, 1), 200);
    frames(6);
    // Effects of earlier shots may still be standing; the set takes in repeats without counting
    // them twice.
    for (GameObject* go : engine->allObjects())
      if (go->name().rfind("Metal_", 0) == 0) seen.insert(go->name());
  }
  EXPECT_THAT(seen, ::testing::UnorderedElementsAre("Metal_1", "Metal_2"));
}

// The material the shipped hunting ground gives one of its prop groups ("Trees"), or -1.
int shippedMaterial(const std::string& ground, const std::string& group) {
  const Json doc = Files::readJson(Paths::assetsDir() / "Scenes" / (ground + ".json"));
  // A group of the right name without a MaterialType does not end the search, but the first
  // MaterialType found does, even if it lacks the field and so gives -1.
  for (const Json& o : doc["objects"])
    if (o.value("name", "") == group && o.contains("components"))
      for (const Json& c : o["components"])
        if (c.value("type", "") == "MaterialType") return c.value("TypeOfMaterial", -1);
  return -1;
}

TEST_F(Projectiles, TreesBushesAndRocksOfTheGroundsTakeTheEffectOfTheirMaterial) {
  struct Case {
    const char* group;
    const char* effect;
  };
  for (const char* ground : {"Scene_1", "Scene_2", "Scene_4", "LakeShore"})
    for (Case c : {Case{"Trees", "Wood_1"}, Case{"Bushes", "Leaves_1"}, Case{"Rocks", "Concrete_1"}}) {
      SCOPED_TRACE(std::string(ground) + " " + c.group);
      const int material = shippedMaterial(ground, c.group);
      // ASSERT leaves the test at once, so -1 does not reach the cast to the enum below.
      ASSERT_GE(material, 0) << "the group says what it is made of";
      // A trunk of the group, tagged as the grounds tag their trees, under the group's object.
      GameObject* group = engine->createObject(c.group);
      group->addComponent<MaterialType>()->TypeOfMaterial = static_cast<MaterialTypeEnum>(material);
      // The collider itself has just the Dirt tag, and the material sits on its parent. The right
      // effect therefore shows that the parent's material was found and put before the tag.
      GameObject* w = wall("Dirt");
      w->transform().setParent(&group->transform(), true);
      frames(1);
      launch("Weapons/Bullet", Vec3(0, 1, 0), Vec3(0, 0, 1), 100);
      framesUntil([this] { return objectsNamed("Bullet") == 0; }, 60);
      frames(1);
      EXPECT_EQ(objectsNamed(c.effect), 1);
      EXPECT_EQ(objectsStartingWith("Dirt_"), 0) << "the material, not the tag, chooses";
      engine->destroy(group);
      // Time for the effect to clear: the next ground expects the same effect names and counts
      // exactly one.
      frames(200);
    }
}

TEST_F(Projectiles, ABulletOnAnUntaggedColliderStaysUntilItsDelay) {
  wall("Untagged");
  frames(1);
  GameObject* b = launch("Weapons/Bullet", Vec3(0, 1, 0), Vec3(0, 0, 1), 100);
  BulletScript* s = b->getComponent<BulletScript>();
  s->destroyOnImpact = false;
  // Equal bounds make the delay exactly 0.5 s, so the frame counts below can be fixed.
  s->minDestroyTime = s->maxDestroyTime = 0.5f;
  // The Ref turns false once the object is destroyed, which the raw pointer cannot show.
  Ref<GameObject> bullet = b;
  framesUntil([&] { return b->transform().position().z > 9; }, 60);
  frames(12);  // 0.2 s after the impact
  EXPECT_TRUE(bullet);
  EXPECT_EQ(objectsStartingWith("Dirt_") + objectsStartingWith("Metal_"), 0);
  // 12 + 30 frames make 0.7 s since the impact, past the 0.5 s delay.
  frames(30);
  EXPECT_FALSE(bullet);
}

TEST_F(Projectiles, ABulletThatMeetsNothingGoesAfterItsLifetime) {
  Ref<GameObject> bullet = launch("Weapons/Bullet", Vec3(0, 50, 0), Vec3(0, 1, 0), 10);
  // Read now, because the bullet and its script are gone by the end.
  const float life = bullet->getComponent<BulletScript>()->destroyAfter;
  // Brackets the end of the lifetime: a life of 2 s would mean looking at frame 115, with the
  // bullet still there, and at frame 125, when it must be gone.
  frames(static_cast<int>(life * 60) - 5);
  EXPECT_TRUE(bullet);
  frames(10);
  EXPECT_FALSE(bullet);
}

TEST_F(Projectiles, ShotPropsRaiseTheirFlags) {
  // Each prop stands on the ground as it does in a hunting ground; the shot goes at its middle.
  struct Case {
    const char* prop;
    // height is where the prop's origin is placed, aim the height at which the bullet is launched.
    float height, aim;
    std::function<bool(GameObject&)> flagged;
  };
  const Case cases[] = {
      {"Weapons/Props/Target", 0, 0.6f, [](GameObject& g) { return g.getComponent<TargetScript>()->isHit; }},
      {"Weapons/Props/ExplosiveBarrel", 0.45f, 0.45f,
       [](GameObject& g) { return g.getComponent<ExplosiveBarrelScript>()->explode; }},
      {"Weapons/Props/GasTank", 0.45f, 0.45f, [](GameObject& g) { return g.getComponent<GasTankScript>()->isHit; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    GameObject* prop = engine->instantiate(*engine->resources().loadTemplate(c.prop), Vec3(0, c.height, 10), Quat(1, 0, 0, 0));
    // getComponent gives null for a behaviour the prop lacks, and the target has neither. With the
    // behaviour switched off a raised flag is not acted on, so the prop is still there to be
    // asked.
    for (Component* behaviour : {static_cast<Component*>(prop->getComponent<ExplosiveBarrelScript>()),
                                 static_cast<Component*>(prop->getComponent<GasTankScript>())})
      if (behaviour) behaviour->setEnabled(false);  // flagged, not yet burst
    // Half a second for the prop to settle before it is shot at.
    frames(30);
    // Full speed: a thin target face stops it too.
    launch("Weapons/Bullet", Vec3(0, c.aim, 0), Vec3(0, 0, 1), 400);
    bool raised = false;
    // Looks after each frame and stops at the first sign of the flag, so the test does not depend
    // on the exact frame of impact.
    for (int i = 0; i < 30 && !raised; ++i) {
      frames(1);
      raised = c.flagged(*prop);
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(objectsNamed("Bullet"), 0);
    engine->destroy(prop);
    frames(300);
  }
}

TEST_F(Projectiles, AShotTargetFallsAndStandsUpAgain) {
  GameObject* prop = engine->instantiate(*engine->resources().loadTemplate("Weapons/Props/Target"));
  TargetScript* target = prop->getComponent<TargetScript>();
  Animator* anim = prop->getComponent<Animator>();
  frames(1);
  // Raised by hand, so the fall is tested without a bullet.
  target->isHit = true;
  frames(1);
  // After one frame the animator may still be in the falling clip or already lie in the state that
  // follows, so either is accepted.
  EXPECT_TRUE(anim->isInState("target_down") || anim->isInState("Fallen"));
  EXPECT_TRUE(target->routineStarted);
  // maxTime is in seconds; at 60 frames a second, with 10 to spare, this covers the longest time
  // the target may stay down.
  framesUntil([&] { return !target->isHit; }, static_cast<int>(target->maxTime * 60) + 10);
  EXPECT_FALSE(target->routineStarted);
  EXPECT_TRUE(anim->isInState("target_up"));
}

TEST_F(Projectiles, ABurstingPropIsSeenAndHurtsNobody) {
  gm->LevelmaxScore = 40;
  AINPC* deer = animalAt(Vec3(1.5f, 0.6f, 10));
  GameObject* barrel = engine->instantiate(*engine->resources().loadTemplate("Weapons/Props/ExplosiveBarrel"),
                                           Vec3(0, 0.45f, 10), Quat(1, 0, 0, 0));
  GameObject* tank = engine->instantiate(*engine->resources().loadTemplate("Weapons/Props/GasTank"),
                                         Vec3(-2, 0.65f, 10), Quat(1, 0, 0, 0));
  // Both props destroy themselves during the test, so their end is followed through Refs and not
  // through the raw pointers.
  Ref<GameObject> barrelRef = barrel, tankRef = tank;
  frames(2);
  barrel->getComponent<ExplosiveBarrelScript>()->explode = true;
  frames(10);
  EXPECT_EQ(objectsNamed("Explosion"), 1);
  EXPECT_FALSE(barrelRef) << "the barrel is gone";
  EXPECT_TRUE(tankRef->getComponent<GasTankScript>()->isHit) << "the blast sets the tank going";
  // The tank was set off by the barrel's blast and bursts later by itself; up to 5 s are allowed
  // for it.
  framesUntil([&] { return !tankRef; }, 300);
  EXPECT_EQ(objectsNamed("Explosion"), 2);
  // The animal stood 1.5 units from the barrel, nearer than the tank that the blast did reach.
  EXPECT_FLOAT_EQ(deer->currHP, 1000);
  EXPECT_EQ(gm->score, 0);
  EXPECT_EQ(gm->huntGold, 0);
}

TEST_F(Projectiles, AFreeRocketTurnsAlongItsFlightAndExplodesByItselfOnce) {
  // Launched at speed 0, so any speed measured below comes from the rocket's own push.
  GameObject* r = launch("Weapons/Rocket", Vec3(0, 40, 0), Vec3(0, 1, 1), 0);
  ProjectileScript* rocket = r->getComponent<ProjectileScript>();
  rocket->explodeAfter = 0.5f;
  rocket->destroyDelay = 0.3f;
  rocket->isUseFore = true;
  // Called once the timings and isUseFore are set, so that it starts with this test's values and
  // not the template's.
  rocket->m_Start();
  Ref<GameObject> ref = r;
  frames(3);
  Rigidbody* body = r->getComponent<Rigidbody>();
  EXPECT_GT(glm::length(body->velocity()), 10) << "the launch push";
  // A dot product of 0.999 allows about 2.6 degrees between the nose and the flight.
  EXPECT_GT(glm::dot(r->transform().forward(), glm::normalize(body->velocity())), 0.999f);
  EXPECT_TRUE(rocket->hasStartedExplode);
  // 33 frames in all, 0.55 s: just past explodeAfter, but short of the 0.8 s at which the delay
  // ends too.
  frames(30);
  ASSERT_EQ(objectsNamed("Explosion"), 1);
  const Vec3 at = rootNamed("Explosion")->transform().position();
  EXPECT_LT(glm::length(at - r->transform().position()), 0.5f);
  EXPECT_TRUE(ref) << "removed only after its delay";
  // Now 53 frames, about 0.88 s, so the rocket must be gone, and the count below shows that its
  // removal set off no second blast.
  frames(20);
  EXPECT_FALSE(ref);
  EXPECT_EQ(objectsNamed("Explosion"), 1);
}

TEST_F(Projectiles, ARocketSentByABulletCameraShotOnlyWaitsForContact) {
  GameObject* r = launch("Weapons/Rocket", Vec3(0, 40, 0), Vec3(0, 0, 1), 0);
  ProjectileScript* rocket = r->getComponent<ProjectileScript>();
  Ref<GameObject> ref = r;
  const Quat facing = r->transform().rotation();
  // Eight seconds without m_Start having been called, in contrast to the free rocket above.
  frames(60 * 8);
  ASSERT_TRUE(ref) << "no despawn or self-explosion timer";
  EXPECT_FALSE(rocket->hasStartedExplode);
  EXPECT_FLOAT_EQ(glm::length(r->getComponent<Rigidbody>()->velocity()), 0) << "no launch push";
  // A dot product of 1 between the two rotations means the rocket has not turned at all.
  EXPECT_FLOAT_EQ(glm::dot(facing, r->transform().rotation()), 1);
  EXPECT_EQ(objectsNamed("Explosion"), 0);
}

TEST_F(Projectiles, ARocketBlastDamagesTheAnimalsWithinItsRadiusOnly) {
  GameObject* r = launch("Weapons/Rocket", Vec3(0, 2, 10), Vec3(0, -1, 0), 20);
  // The distances below follow from the template's radius, so the test still fits if that is
  // tuned. With a radius of 5, Other would stand 3 to the side and Far 8 further on, outside the
  // blast.
  const float radius = r->getComponent<ProjectileScript>()->radius;
  AINPC* near = animalAt(Vec3(2, 0.6f, 10), "Near");
  AINPC* other = animalAt(Vec3(-radius * 0.6f, 0.6f, 10), "Other");
  AINPC* far = animalAt(Vec3(0, 0.6f, 10 + radius + 3), "Far");
  // An animal with two hit boxes in range is hit through each.
  AINPC* big = animalAt(Vec3(0, 0.6f, 10 - radius * 0.5f), "Big");
  GameObject* head = engine->createObject("Head", &big->transform());
  head->setTag(Constant::NpcTag);
  head->addComponent<BoxCollider>()->size = Vec3(0.5f);
  head->transform().setLocalPosition(Vec3(0, 1, 0.8f));
  r->getComponent<BulletBasic>()->weapon = gm->weapon;
  framesUntil([this] { return objectsNamed("Explosion") > 0; }, 60);
  const float damage = static_cast<float>(gm->Gun->damage);
  EXPECT_FLOAT_EQ(near->currHP, 1000 - damage);
  EXPECT_FLOAT_EQ(other->currHP, 1000 - damage);
  // One hit through the body and one through the head, each at full damage with no falloff for
  // distance.
  EXPECT_FLOAT_EQ(big->currHP, 1000 - 2 * damage);
  EXPECT_FLOAT_EQ(far->currHP, 1000);
  EXPECT_FLOAT_EQ(musicVolume(), 1) << "the blast brings the music back up";
  // A full second, so that a second explosion or a rocket left behind would show in the counts.
  frames(60);
  EXPECT_EQ(objectsNamed("Rocket"), 0);
  EXPECT_EQ(objectsNamed("Explosion"), 1) << "one blast for one rocket";
}

TEST_F(Projectiles, TheBulletCameraDriftsAndNarrowsOnRealTimeWhileTheWorldStandsStill) {
  GameObject* b = launch("Weapons/Bullet", Vec3(0, 30, 0), Vec3(0, 0, 1), 0);
  BulletScript* s = b->getComponent<BulletScript>();
  BulletDemo* demo = s->moveCamera->getComponent<BulletDemo>();
  ASSERT_TRUE(demo);
  // Stops scaled time, so whatever the camera still does must run on real time.
  engine->time().setTimeScale(0);
  s->moveCamera->gameObject().setActive(true);
  Transform& cam = s->moveCamera->transform();
  EXPECT_EQ(cam.localPosition(), demo->_startPos);
  // Kept from before the narrowing, so the later check can tell that the view really changed.
  const float fov = s->moveCamera->fieldOfView;
  frames(30);  // inside the first second it waits
  EXPECT_EQ(cam.localPosition(), demo->_startPos);
  // 30 + 215 = 245 frames, about 4.08 s.
  frames(60 * 3 + 35);  // past 4 s: the drift and the narrowing are over
  EXPECT_LT(glm::length(cam.localPosition() - demo->_exitPos), 0.01f);
  EXPECT_NEAR(s->moveCamera->fieldOfView, demo->fieldView, 0.5f) << "narrowing from 3 s to 4 s";
  EXPECT_NE(fov, demo->fieldView);
  const Vec3 toBullet = glm::normalize(b->transform().position() - cam.position());
  EXPECT_GT(glm::dot(cam.forward(), toBullet), 0.999f) << "always aimed at the bullet";
}

}  // namespace
}  // namespace ws::test
