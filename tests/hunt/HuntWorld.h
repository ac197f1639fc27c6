#pragma once
// A hunting ground in miniature: a flat navigation ground, spawn sites with their animal
// areas, a weapon registry with a stand-in rig, tables built per test, and a fresh profile.
// Each test gets its own engine, data folder and event bus.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "app/GameSetup.h"
#include "platform/setup/PlatformSetup.h"
#include "core/GameTables.h"
#include "core/WeaponRigs.h"
#include "core/SaveManager.h"
#include "hunt/AINPC.h"
#include "hunt/FSM.h"
#include "hunt/HuntComponents.h"
#include "hunt/NpcPoint.h"
#include "hunt/WaveManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshPlane.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "SourceTree.h"

namespace ws::test {

inline std::filesystem::path huntFixtures() { return ws::test::sourceTree() / "tests/hunt/fixtures"; }

inline float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// An animal kind of the test tables; every kind uses the fixture template "Npc/Stag".
inline std::shared_ptr<NPC> kind(int id, int lockLevel, float fish = -1, float birds = 0) {
  auto n = std::make_shared<NPC>();
  n->NpcName = "Stag";
  n->ID = id;
  n->HP = 50;
  n->LockLevel = lockLevel;
  n->Fish = fish;
  n->Birds = birds;
  n->Icon = "Stag";
  return n;
}

class HuntWorld : public GameWorld {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  HuntWorld() : GameWorld("wildscope-hunt-tests") {}

  void compose(Engine& e) override {
    GameSetup::declareSettings(e);
    e.settings().set(Constant::kDataDirSetting, dataDir.string());
    PlatformSetup::startSystems(e);
    GameSetup::registerAllComponents(e);
    if (!e.registry().find("AINPC")) registerHuntComponents(e.registry());
    e.resources().addRoot(huntFixtures() / "Resources");
  }

  // Tables with levels 1 to 100 and the given kinds.
  void useKinds(std::vector<std::shared_ptr<NPC>> kinds) {
    auto db = std::make_shared<GameDB>();
    for (int i = 1; i <= 100; ++i) {
      auto l = std::make_shared<Level>();
      l->ID = i;
      l->gold = 150 + 50 * i;
      l->SceneName = "Scene_1";
      db->levels.push_back(l);
    }
    auto gun = std::make_shared<Gun>();
    gun->ID = 1000;
    gun->damage = 35;
    gun->bullet = 5;
    db->guns.push_back(gun);
    db->nPCs = std::move(kinds);
    GameTables::Use(db);
  }

  // A scene of that name, made the active one, with a flat navigation ground `size` across.
  void buildGround(const std::string& sceneName = "Scene_1", float size = 200) {
    Scene& scene = engine->addScene(sceneName, "");
    engine->scenes().setActive(&scene);
    GameObject* ground = engine->createObject("Ground");
    ground->addComponent<NavMeshPlane>()->size = Vec2(size);
    ground->addComponent<NavMeshSource>();
    auto* nav = engine->createObject("Navigation")->addComponent<NavMeshSettings>();
    nav->cellSize = 0.5f;
    nav->useCache = false;
    GameObject* sun = engine->createObject("Sun");
    sun->setTag(Constant::LightTag);
    sun->transform().setLocalEulerAngles(Vec3(50, 0, 0));
  }

  // Spawn sites on the ground's south edge looking north, each with an area `ahead` in front.
  WaveManager* buildSites(int count = 1, float range = 10, float ahead = 50) {
    GameObject* manager = engine->createObject("Waves");
    auto* waves = manager->addComponent<WaveManager>();
    for (int i = 0; i < count; ++i) {
      float x = -40.0f + 40.0f * static_cast<float>(i);
      GameObject* site = engine->createObject("Site" + std::to_string(i));
      site->transform().setPosition(Vec3(x, 0, -70));
      engine->createObject("1", &site->transform());
      GameObject* area = engine->createObject("Area" + std::to_string(i));
      GameObject* centre = engine->createObject("1", &area->transform());
      centre->transform().setLocalPosition(Vec3(x, 0, -70 + ahead));
      centre->addComponent<NpcPoint>()->randomRange = range;
      waves->_PlayerTran.push_back(site);
      waves->_WaveTran.push_back(area);
    }
    auto* registry = engine->createObject("WeaponRigs")->addComponent<WeaponRigs>();
    registry->gunObjs.push_back(GunObj{1000, {"HuntTest/Rig", engine->resources().loadTemplate("HuntTest/Rig")}});
    return waves;
  }

  // Profile level P, game manager level L; the wave manager sets up on the next frame.
  WaveManager* startHunt(int P, int L, uint64_t seed = 1, const std::string& sceneName = "Scene_1", int sites = 1,
                         float range = 10) {
    engine->random().seed(seed);
    SaveManager::Get()->PlayerInfo.Level = P;
    GameManager::Get()->level = L;
    buildGround(sceneName);
    WaveManager* waves = buildSites(sites, range);
    frames(2);
    return waves;
  }

  std::vector<AINPC*> animals() const {
    std::vector<AINPC*> out;
    if (WaveManager* w = WaveManager::Current())
      for (const auto& a : w->NpcList)
        if (a) out.push_back(a.get());
    return out;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(kDt);
  }
  void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }

  // Runs frames until `done` holds (at most `limit` frames); false if it never did.
  template <class F>
  bool framesUntil(F done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine->step(kDt);
    }
    return done();
  }

  static int logLines(const std::string& text) {
    int n = 0;
    for (const auto& line : Log::captured()) n += line.find(text) != std::string::npos;
    return n;
  }

};

}  // namespace ws::test
