#include <gtest/gtest.h>

#include <map>
#include <set>

#include "HuntWorld.h"
#include "core/HuntMode.h"
#include "hunt/HitZone.h"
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

  static std::vector<HitZone*> zonesOf(GameObject& animal) {
    std::vector<HitZone*> out;
    Transform* container = animal.transform().find(HitZone::kContainer);
    if (!container) return out;
    for (Transform* z : container->children())
      if (HitZone* zone = z->gameObject().getComponent<HitZone>()) out.push_back(zone);
    return out;
  }

  static Vec3 centreOf(HitZone& zone) {
    Collider* c = zone.gameObject().getComponent<Collider>();
    return zone.transform().position() + zone.transform().rotation() * (c ? c->center : Vec3(0));
  }
};

TEST_F(ShippedHitZones, ARayAtEachZoneCentreStrikesThatZoneWithTheTablesMultiplier) {
  const std::map<std::string, float> expected = {{"Head", 2.0f}, {"Heart", 2.5f}, {"Body", 1.0f}, {"Legs", 0.5f}};
  PhysicsWorld& physics = engine->system<PhysicsWorld>();
  for (const auto& kind : GameTables::nPCs) {
    SCOPED_TRACE(kind->NpcName);
    GameObject* animal = spawn(*kind, Vec3(0, 0, 0));
    std::set<std::string> kinds;
    for (HitZone* zone : zonesOf(*animal)) {
      SCOPED_TRACE(zone->gameObject().name());
      kinds.insert(zone->zone);
      EXPECT_EQ(zone->gameObject().layer(), Constant::Npclayer);
      // From the zone's own side, so a leg is not behind the other legs.
      const Vec3 centre = centreOf(*zone);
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
      Transform* container = go->transform().find(HitZone::kContainer);
      ASSERT_NE(container, nullptr);
      const bool realistic = std::string(mode) == HuntMode::kRealistic;
      EXPECT_EQ(container->gameObject().activeSelf(), realistic);
      if (!realistic) {
        for (Transform* z : container->children()) {
          const Vec3 centre = centreOf(*z->gameObject().getComponent<HitZone>());
          std::optional<RaycastHit> hit = physics.raycast(centre + Vec3(20, 0, 0), Vec3(-1, 0, 0), 100,
                                                          layerBit(Constant::Npclayer));
          // The box as before, or nothing where a part pokes out of it (a raised head): never a zone.
          if (hit) {
            EXPECT_EQ(hit->collider, ai->boxCollider()) << z->gameObject().name();
          }
        }
      }
      engine->destroy(go);
      frames(1);
    }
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
                        {"Head", false, 44, false}, {"Legs", false, 11, true},  {"Heart", true, 27.5f, true}};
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
