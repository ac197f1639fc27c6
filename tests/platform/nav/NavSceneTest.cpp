/*
 * Runs navigation from scene files: JSON is written to a temporary folder, registered and loaded,
 * and the engine is stepped so that the mesh is baked and the agents are placed on it. Components
 * can appear in the file in any order, so an agent may be listed before the ground it needs. A
 * mistake in a field's type stops the load with an exception, while unusable settings or missing
 * ground are reported in the log and leave the scene without a mesh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "EngineWith.h"

namespace ws::test {
namespace {

namespace fs = std::filesystem;

// A meadow with a rock in the middle. The deer comes first in the file, before the settings
// and the ground it stands on.
constexpr const char* kMeadow = R"({"name": "Meadow", "objects": [
  {"name": "Deer", "position": [-10, 0, 0], "components": [
    {"type": "NavMeshAgent", "speed": 2, "stoppingDistance": 0.5, "baseOffset": 0.25}]},
  {"name": "Navigation", "components": [{"type": "NavMeshSettings", "agentRadius": 0.6, "maxSlope": 40}]},
  {"name": "Ground", "components": [{"type": "NavMeshPlane", "size": [30, 12]}, {"type": "NavMeshSource"}]},
  {"name": "Rock", "position": [0, 1, 0], "components": [
    {"type": "NavMeshBox", "size": [2, 2, 8]}, {"type": "NavMeshSource", "obstacle": true}]}
]})";

// Sets up an engine with navigation and a folder of its own for each test. The component types
// have to be registered before a scene naming them is loaded, and the folder must exist before the
// first scene file is written.
struct NavScene : ::testing::Test {
  EngineWith<NavigationSystem> engine;
  NavigationSystem& nav = engine.system<NavigationSystem>();
  fs::path dir = fs::temp_directory_path() / ("ws-navscene-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  NavScene() {
    registerNavComponents(engine.registry());
    fs::create_directories(dir);
  }
  ~NavScene() override { fs::remove_all(dir); }
  void scene(const std::string& name, const std::string& text) {
    const fs::path file = dir / (name + ".json");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is registered.
    std::ofstream(file) << text;
    engine.scenes().registerScene(file);
  }
  // Captures the log over the load and one step together, so a bake is recorded whichever of the
  // two it happens in.
  std::vector<std::string> loadAndStep(const std::string& name) {
    Log::startCapture();
    engine.scenes().loadScene(name);
    engine.step(1.0f / 60);
    auto lines = Log::captured();
    Log::stopCapture();
    return lines;
  }
  static bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST_F(NavScene, ASceneFileBakesItsGroundAndItsAgentsWalkAroundObstacles) {
  scene("meadow", kMeadow);
  // Registered now and loaded at the end, to see what leaving the meadow does to its mesh and
  // agents.
  scene("empty", R"({"name": "Empty", "objects": []})");
  auto lines = loadAndStep("Meadow");
  EXPECT_TRUE(has(lines, "navigation mesh baked")) << "the bake reports its time";
  ASSERT_NE(nav.navMesh(), nullptr);
  EXPECT_FLOAT_EQ(nav.navMesh()->settings().agentRadius, 0.6f);
  EXPECT_FLOAT_EQ(nav.navMesh()->settings().maxSlope, 40);

  auto* deer = engine.find("Deer")->getComponent<NavMeshAgent>();
  EXPECT_FLOAT_EQ(deer->speed, 2);
  EXPECT_TRUE(deer->isOnNavMesh()) << "placed once the scene's mesh was baked";
  EXPECT_NEAR(deer->nextPosition().y, 0, 0.06f) << "the mesh lies on the flat ground";
  // The 0.25 is the base offset given in the scene file.
  EXPECT_NEAR(deer->transform().position().y, deer->nextPosition().y + 0.25f, 1e-4f);
  ASSERT_TRUE(deer->setDestination({10, 0, 0}));
  engine.step(1.0f / 60);
  // The straight way is 20 units. The rock reaches 4 units to each side and the agent keeps 0.6
  // away from it, so the route turns near (-1.6, 4.6) and (1.6, 4.6): 9.58 + 3.2 + 9.58, about
  // 22.4.
  EXPECT_GT(deer->remainingDistance(), 21) << "measured along the way round the rock, not straight through";
  float farthestSideways = 0;
  // 1200 steps of a sixtieth make 20 seconds; at speed 2 that allows 40 units, well over the
  // length of the route.
  for (int i = 0; i < 60 * 20; ++i) {
    engine.step(1.0f / 60);
    farthestSideways = std::max(farthestSideways, std::abs(deer->transform().position().z));
  }
  EXPECT_LE(deer->remainingDistance(), 0.5f);
  // Half the rock's depth plus the agent radius is 4 + 0.6 = 4.6, so a deer that really went round
  // must have been more than 4.5 to the side.
  EXPECT_GT(farthestSideways, 4.5f) << "it went round the rock, not through it";

  engine.scenes().loadScene("Empty");
  EXPECT_EQ(nav.navMesh(), nullptr) << "the mesh goes with its scene";
  EXPECT_EQ(nav.agentCount(), 0);
}

TEST_F(NavScene, BadSettingsOrNoGroundAreReportedWithTheSceneAndObject) {
  struct Case {
    const char* objects;
    const char* expected;
  };
  // The first scene has proper ground but an impossible radius. The second has valid settings and
  // a plane, but no source component to offer that plane to the bake.
  const Case cases[] = {
      {R"({"name": "Navigation", "components": [{"type": "NavMeshSettings", "agentRadius": -1}]},
          {"name": "Ground", "components": [{"type": "NavMeshPlane"}, {"type": "NavMeshSource"}]})",
       "agentRadius must be"},
      {R"({"name": "Navigation", "components": [{"type": "NavMeshSettings"}]},
          {"name": "Ground", "components": [{"type": "NavMeshPlane"}]})",
       "no NavMeshSource geometry"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own scene name, Broken0 and then Broken1, which the reported line must
    // contain.
    const std::string name = "Broken" + std::to_string(n++);
    scene(name, R"({"name": ")" + name + R"(", "objects": [)" + c.objects + "]}");
    // The load itself does not throw here; the fault is found through the captured log.
    auto lines = loadAndStep(name);
    EXPECT_TRUE(has(lines, "navigation mesh of scene " + name + " (NavMeshSettings on Navigation)")) << c.expected;
    EXPECT_TRUE(has(lines, c.expected)) << c.expected;
    EXPECT_EQ(nav.navMesh(), nullptr);
  }
}

TEST_F(NavScene, AFieldOfTheWrongTypeIsRejectedAtLoad) {
  scene("bad", R"({"name": "Bad", "objects": [{"name": "Deer", "components": [{"type": "NavMeshAgent", "speed": "fast"}]}]})");
  try {
    engine.scenes().loadScene("Bad");
    // Reached only if the load went through in spite of the text in a number field.
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    // The message leads to the exact spot: the file, then the first object, its first component
    // and the field.
    EXPECT_NE(std::string(e.what()).find("bad.json: /objects/0/components/0/speed: a number"), std::string::npos)
        << e.what();
  }
}

TEST_F(NavScene, WithACacheFolderTheSecondLoadTakesTheStoredMesh) {
  // Set before the first load, so that the mesh baked there is stored for the second.
  nav.setCacheFolder(dir / "navcache");
  scene("meadow", kMeadow);
  EXPECT_TRUE(has(loadAndStep("Meadow"), "navigation mesh baked"));
  const int polygons = nav.navMesh()->polygonCount();
  // The same scene is loaded again in the same engine, so its geometry and settings give the same
  // key.
  auto again = loadAndStep("Meadow");
  EXPECT_TRUE(has(again, "loaded from cache"));
  EXPECT_FALSE(has(again, "navigation mesh baked"));
  EXPECT_EQ(nav.navMesh()->polygonCount(), polygons);
  // The agent must find its place on a mesh from the cache just as on a fresh one.
  EXPECT_TRUE(engine.find("Deer")->getComponent<NavMeshAgent>()->isOnNavMesh());
}

}  // namespace
}  // namespace ws::test
