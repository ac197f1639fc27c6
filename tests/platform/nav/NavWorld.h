#pragma once
// An engine with the hill terrain as its navigation ground, for query and agent tests.
#include <gtest/gtest.h>

#include "HillTerrain.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavGeometryProvider.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBox.h"
#include "platform/nav/NavMeshPlane.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/Engine.h"
#include "EngineWith.h"

namespace ws::test {

// Terrain triangles the way a terrain component hands them over, placed at its transform.
class HillGround : public Component, public NavGeometryProvider {
 public:
  HillTerrain terrain;
  void collectTriangles(std::vector<Vec3>& verts, std::vector<int>& indices, bool&) override {
    const size_t first = verts.size();
    terrain.triangles(verts, indices);
    for (size_t i = first; i < verts.size(); ++i) verts[i] += transform().position();
  }
};

struct NavWorld : ::testing::Test {
  static constexpr float kDt = 1.0f / 60.0f;
  EngineWith<NavigationSystem> engine;
  NavigationSystem& nav = engine.system<NavigationSystem>();
  HillTerrain terrain;
  NavMeshSettings* settings = nullptr;

  NavWorld() {
    registerNavComponents(engine.registry());
    GameObject* ground = engine.createObject("Ground");
    ground->addComponent<HillGround>()->terrain = terrain;
    ground->addComponent<NavMeshSource>();
    settings = engine.createObject("Navigation")->addComponent<NavMeshSettings>();
  }

  // A box that the mesh is carved around.
  void addRock(Vec3 center, Vec3 size) {
    GameObject* rock = engine.createObject("Rock");
    rock->transform().setPosition(center);
    rock->addComponent<NavMeshBox>()->size = size;
    rock->addComponent<NavMeshSource>()->obstacle = true;
    settings->rebake();
  }

  // A separate flat piece of ground that no path reaches.
  void addIsland(Vec3 center, Vec2 size) {
    GameObject* island = engine.createObject("Island");
    island->transform().setPosition(center);
    island->addComponent<NavMeshPlane>()->size = size;
    island->addComponent<NavMeshSource>();
    settings->rebake();
  }

  Vec3 ground(float x, float z) const { return Vec3(x, terrain.height(x, z), z); }

  NavMeshAgent* spawn(Vec3 at, const char* name = "Deer") {
    GameObject* go = engine.createObject(name);
    go->transform().setPosition(at);
    return go->addComponent<NavMeshAgent>();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kDt);
  }
  void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }
};

inline float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace ws::test
