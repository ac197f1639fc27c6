#include <gtest/gtest.h>

#include <map>
#include <set>

#include "HuntWorld.h"
#include "core/HuntMode.h"
#include "core/HitZone.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Template.h"

namespace ws::test {
namespace {

// The shipped tables and animal templates, in a Realistic hunt.
class ShippedHitZones : public HuntWorld {
 protected:
  void SetUp() override {
    HuntWorld::SetUp();
    GameTables::Create();
    engine->settings().set(HuntMode::kKey, HuntMode::kRealistic);
  }

  GameObject* spawn(const NPC& kind, Vec3 at) {
    GameObject* go = engine->instantiate(*engine->resources().loadTemplate("Npc/" + kind.NpcName), at, Quat(1, 0, 0, 0));
    HitZone::SetActive(*go, true);
    return go;
  }

};

TEST_F(ShippedHitZones, ARayAtEachZoneCentreStrikesThatZoneWithTheTablesMultiplier) {
  const std::map<std::string, float> expected = {{"Head", 2.0f}, {"Heart", 2.5f}, {"Body", 1.0f}, {"Legs", 1.0f}};
  PhysicsWorld& physics = engine->system<PhysicsWorld>();
  for (const auto& kind : GameTables::nPCs) {
    SCOPED_TRACE(kind->NpcName);
    GameObject* animal = spawn(*kind, Vec3(0, 0, 0));
    std::set<std::string> kinds;
    for (HitZone* zone : HitZone::ZonesOf(*animal)) {
      SCOPED_TRACE(zone->gameObject().name());
      kinds.insert(zone->zone);
      EXPECT_EQ(zone->gameObject().layer(), Constant::Npclayer);
      // From the zone's own side, so a leg is not behind the other legs.
      const Vec3 centre = zone->centre();
      const Vec3 side(centre.x < 0 ? -1.0f : 1.0f, 0, 0);
      std::optional<RaycastHit> hit = HitZone::Raycast(physics, centre + side * 20.0f, -side, 100);
      ASSERT_TRUE(hit.has_value());
      HitZone* struck = HitZone::Of(*hit);
      ASSERT_NE(struck, nullptr);
      EXPECT_EQ(struck, zone);
      EXPECT_EQ(hit->gameObject, animal);
      ASSERT_TRUE(expected.count(zone->zone)) << zone->zone;
      EXPECT_FLOAT_EQ(HitZone::Multiplier(struck->zone), expected.at(zone->zone));
    }
    const bool fishOrBird = kind->Fish == 1 || kind->Birds == 1;
    const std::set<std::string> fishAndBirds{"Head", "Body"}, quadrupeds{"Head", "Heart", "Body", "Legs"};
    EXPECT_EQ(kinds, fishOrBird ? fishAndBirds : quadrupeds);
    engine->destroy(animal);
    frames(1);
  }
}

// The zones ride on the parts the animation moves: a swung leg, a head lowered to graze, a
// bird high in flight are struck where the model shows them, far from where they stand at rest.
TEST_F(ShippedHitZones, ZonesFollowTheAnimatedBodyOfEveryShippedAnimal) {
  struct Case {
    const char* pose;
    float gait;  // the controller's blend: 0 idle, 0.5 walk, 1 run (the bird's flight)
    float idle;  // the idle pose: 1 is the quadrupeds' graze
    const char* part;
    const char* below;  // a part further down it ("" none): aim between the two
    const char* zone;
    bool birdOnly;
  };
  const Case cases[] = {{"walk", 0.5f, 0, "Body/LegFL/ShinFL", "HoofFL", "Legs", false},
                        {"walk", 0.5f, 0, "Body/LegBR/ShinBR", "HoofBR", "Legs", false},
                        {"graze", 0, 1, "Body/Neck/Head", "", "Head", false},
                        {"flight", 1, 0, "Body", "", "Body", true}};
  PhysicsWorld& physics = engine->system<PhysicsWorld>();
  const Vec3 restAt(100, 0, 0);
  for (const auto& kind : GameTables::nPCs) {
    if (kind->Fish == 1) continue;  // a fish only sways inside its own zones
    for (const Case& c : cases) {
      if (c.birdOnly != (kind->Birds == 1)) continue;
      SCOPED_TRACE(kind->NpcName + " " + c.pose + " " + c.part);
      GameObject* animal = spawn(*kind, Vec3(0));
      GameObject* still = spawn(*kind, restAt);
      Animator* anim = animal->getComponent<Animator>();
      ASSERT_NE(anim, nullptr);
      anim->setFloat(Constant::ColliderVector, c.gait);
      anim->setFloat(Constant::Idel, c.idle);
      frames(30);
      // Low on a shin, where a swing carries it far; the middle of any other part.
      auto aimAt = [&c](GameObject& a) {
        Transform* part = a.transform().find(c.part);
        Transform* below = part && *c.below ? part->find(c.below) : nullptr;
        if (!part) return a.transform().position();
        return below ? math::lerp(part->position(), below->position(), 0.5f) : part->position();
      };
      const Vec3 target = aimAt(*animal);
      if (kind->NpcName == "Deer" || kind->Birds == 1) {
        // The pose takes the part well clear of where it is at rest, so a zone left there misses.
        EXPECT_GT(glm::distance(target, aimAt(*still) - restAt), 0.15f);
      }
      const Vec3 side(target.x < 0 ? -1.0f : 1.0f, 0, 0);
      std::optional<RaycastHit> hit = HitZone::Raycast(physics, target + side * 20.0f, -side, 100);
      ASSERT_TRUE(hit.has_value());
      ASSERT_NE(HitZone::Of(*hit), nullptr);
      EXPECT_EQ(HitZone::Of(*hit)->zone, c.zone);
      EXPECT_EQ(hit->gameObject, animal);
      engine->destroy(animal);
      engine->destroy(still);
      frames(1);
    }
  }
}

TEST_F(ShippedHitZones, OnlyARealisticHuntSwitchesZonesOnAndAClassicAimStillMeetsTheBox) {
  PhysicsWorld& physics = engine->system<PhysicsWorld>();
  for (const char* mode : {HuntMode::kClassic, HuntMode::kRealistic}) {
    engine->settings().set(HuntMode::kKey, mode);
    for (const auto& kind : GameTables::nPCs) {
      SCOPED_TRACE(std::string(mode) + " " + kind->NpcName);
      GameObject* go = engine->instantiate(*engine->resources().loadTemplate("Npc/" + kind->NpcName));
      AINPC* ai = go->getComponent<AINPC>();
      ai->_nPC = kind;
      ai->m_start();
      const std::vector<HitZone*> zones = HitZone::ZonesOf(*go);
      ASSERT_FALSE(zones.empty());
      const bool realistic = std::string(mode) == HuntMode::kRealistic;
      for (HitZone* z : zones) {
        EXPECT_EQ(z->gameObject().activeInHierarchy(), realistic) << z->gameObject().name();
        if (realistic) continue;
        std::optional<RaycastHit> hit = physics.raycast(z->centre() + Vec3(20, 0, 0), Vec3(-1, 0, 0), 100,
                                                        layerBit(Constant::Npclayer));
        // The box as before, or nothing where a part pokes out of it (a raised head): never a zone.
        if (hit) {
          EXPECT_EQ(hit->collider, ai->boxCollider()) << z->gameObject().name();
        }
      }
      engine->destroy(go);
      frames(1);
    }
  }
}

// A Realistic shot strikes wherever a Classic one would: where it crosses the animal's box and
// none of its zones (under the belly, past the back) it is a body hit; the first animal on the
// way stops it; and a cast that ends inside a box still finds the zone the bullet goes on to.
TEST_F(ShippedHitZones, TheBoxIsTheBodyWhereTheRayMeetsNoZone) {
  PhysicsWorld& physics = engine->system<PhysicsWorld>();
  for (const auto& kind : GameTables::nPCs) {
    SCOPED_TRACE(kind->NpcName);
    GameObject* animal = spawn(*kind, Vec3(0));
    AINPC* ai = animal->getComponent<AINPC>();
    ai->_nPC = kind;
    ai->m_start();  // on the animals' layer, as in a hunt
    const BoxCollider& box = *ai->boxCollider();
    const Vec3 lo = box.center - box.size * 0.5f, hi = box.center + box.size * 0.5f;
    const Vec3 side(1, 0, 0);
    const float inset = 0.02f;
    // Just inside the box's top back edge, where no part of the model reaches.
    const Vec3 corner(0, hi.y - inset, lo.z + inset);
    std::optional<RaycastHit> hit = HitZone::Raycast(physics, corner + side * 20.0f, -side, 100);
    ASSERT_TRUE(hit.has_value());
    ASSERT_NE(HitZone::Of(*hit), nullptr);
    EXPECT_EQ(HitZone::Of(*hit)->zone, "Body");
    EXPECT_EQ(hit->gameObject, animal);
    EXPECT_FALSE(HitZone::Raycast(physics, corner + Vec3(0, 2 * inset, 0) + side * 20.0f, -side, 100).has_value());

    HitZone* inner = HitZone::Find(*animal, kind->Fish == 1 || kind->Birds == 1 ? "Body" : "Heart");
    const Vec3 start = inner->centre() + side * 20.0f;
    const float toBox = start.x - hi.x;
    hit = HitZone::Raycast(physics, start, -side, toBox + inset);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(HitZone::Of(*hit), inner);
    EXPECT_FALSE(HitZone::Raycast(physics, start, -side, toBox - 5 * inset).has_value());  // a heart may stand out of a box

    // Another animal just behind this one's box is not reached.
    GameObject* behind = spawn(*kind, Vec3(lo.x - 1.0f - (hi.x - lo.x), 0, 0));
    behind->getComponent<AINPC>()->_nPC = kind;
    behind->getComponent<AINPC>()->m_start();
    hit = HitZone::Raycast(physics, corner + side * 20.0f, -side, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, animal);
    engine->destroy(behind);
    engine->destroy(animal);
    frames(1);
  }
}

TEST_F(ShippedHitZones, AZoneMultipliesTheDamageBeforeTheAttributeAndTheHalving) {
  GameObject* deer = spawn(*GameTables::FindNpc(1), Vec3(0));
  GameObject* rig = engine->createObject("Rig");
  GameManager::Get()->attributeDamage_Lv(6);  // +10 %
  struct Case {
    const char* zone;
    bool locked;
    float dealt;  // of 20 points
    bool slowed;  // a leg hit so far
  };
  const Case cases[] = {{"", false, 22, false},     {"Body", false, 22, false}, {"Heart", false, 55, false},
                        {"Head", false, 44, false}, {"Legs", false, 22, true},  {"Heart", true, 27.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + (c.locked ? " on the new animal" : ""));
    AINPC* a = deer->getComponent<AINPC>();
    a->isNewKind = c.locked;
    a->currHP = 1000;
    a->Damage(rig->transform(), 20, c.zone);
    EXPECT_FLOAT_EQ(1000 - a->currHP, c.dealt);
    EXPECT_FLOAT_EQ(a->speedFactor, c.slowed ? 0.5f : 1.0f);
  }
}

// A stand-in hunt (fixture ground and kinds) under the shipped zone table.
class ZoneKills : public HuntWorld {
 protected:
  AINPC* hunt() {
    useKinds({kind(1, -1), kind(2, 30)});
    const auto file = engine->resources().require("AssetsBundle/Data", {".json"});
    GameTables::GameDB->hitZones = GameDB::fromJson(Files::readJson(file), file.string()).hitZones;
    startHunt(1, 1);
    GameManager::Get()->attributeDamage_Lv(1);
    return animals().front();
  }
  Transform& rig() { return WaveManager::Current()->Gun()->transform(); }
};

TEST_F(ZoneKills, OnlyACleanOneShotVitalKillPaysHalfTheKillGoldOnTop) {
  struct Case {
    std::vector<std::string> hits;  // zones of the hits, the last one kills
    int gold;
  };
  const Case cases[] = {{{"Heart"}, 150}, {{"Head"}, 150}, {{"Body"}, 100}, {{""}, 100},
                        {{"Legs", "Heart"}, 100}, {{"Body", "Head"}, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hits.front() + " first, of " + std::to_string(c.hits.size()));
    freshWorld();
    AINPC* a = hunt();
    for (size_t i = 0; i < c.hits.size(); ++i) {
      const bool last = i + 1 == c.hits.size();
      a->Damage(rig(), last ? 1000.0f : 1.0f, c.hits[i]);
    }
    EXPECT_EQ(a->aiStatus, AINPC::AiStatus::Dead);
    EXPECT_EQ(GameManager::Get()->huntGold, c.gold);
  }
}

}  // namespace
}  // namespace ws::test
