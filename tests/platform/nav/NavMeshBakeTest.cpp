/*
 * Turns triangles into navigation meshes and checks what counts as ground, which input is refused,
 * and that a mesh survives being stored. Geometry is collected in batches and baked with a set of
 * settings; a hash over both serves as the key under which the cache files the result. A cached
 * mesh looks like a fresh one to the caller, so the cache tests read the captured log to learn
 * whether a bake took place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "HillTerrain.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshData.h"

namespace ws::test {
namespace {

namespace fs = std::filesystem;

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST(NavMeshBake, HillsBakeIntoWalkableTilesAndTheTimeIsLogged) {
  NavBakeSettings settings;
  settings.tileSize = 70;  // 21 units a tile: two tiles a side of the 40-unit ground
  Log::startCapture();
  auto mesh = NavMeshData::bake(HillTerrain{}.geometry(), settings);
  auto lines = Log::captured();
  Log::stopCapture();
  // Two tiles a side make 2 * 2 = 4.
  EXPECT_EQ(mesh->tileCount(), 4);
  EXPECT_GT(mesh->polygonCount(), 4);
  EXPECT_TRUE(anyLineHas(lines, "navigation mesh baked")) << "bake time line missing";
  // The walkable area keeps the agent radius (rounded up to whole voxels) from the ground's edges.
  const float r = settings.agentRadius, slack = 2 * settings.cellSize;
  // With a radius of 0.6 and cells of 0.2, the low edges would have to lie between 0.59 and 1.0,
  // and the high edges between 39.0 and 39.41.
  for (float low : {mesh->boundsMin().x, mesh->boundsMin().z}) {
    EXPECT_GE(low, r - 0.01f);
    EXPECT_LE(low, r + slack);
  }
  for (float high : {mesh->boundsMax().x, mesh->boundsMax().z}) {
    EXPECT_LE(high, 40 - r + 0.01f);
    EXPECT_GE(high, 40 - r - slack);
  }
}

TEST(NavMeshBake, GroundSteeperThanTheSlopeLimitIsNotWalkable) {
  struct Case {
    float rampDegrees, maxSlope;
    bool walkable;
  };
  // Each ramp is at least 5 degrees away from its limit, so voxel rounding does not decide the
  // outcome.
  const Case cases[] = {{20, 30, true}, {25, 45, true}, {30, 25, false}, {50, 45, false}};
  for (const Case& c : cases) {
    // The ramp runs 20 units along z, so its angle sets the rise: 20 degrees gives 20 * tan(20),
    // about 7.3.
    const float rise = 20 * std::tan(glm::radians(c.rampDegrees));
    NavGeometry g;
    // The corners are wound so that both triangles face up; the other way round they would be
    // rejected for their facing and the slope would not be tested.
    g.add({{0, 0, 0}, {0, rise, 20}, {20, rise, 20}, {20, 0, 0}}, {0, 1, 2, 0, 2, 3}, true);
    NavBakeSettings s;
    s.maxSlope = c.maxSlope;
    auto mesh = NavMeshData::bake(g, s);
    EXPECT_EQ(mesh->polygonCount() > 0, c.walkable) << c.rampDegrees << " degrees against " << c.maxSlope;
  }
}

TEST(NavMeshBake, DownwardFacesAndObstacleTrianglesAreNeverGround) {
  NavGeometry flipped;
  // The last two indices of each triangle are swapped against the usual order, which turns both
  // faces downwards.
  flipped.add({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}}, {0, 2, 1, 0, 3, 2}, true);
  EXPECT_EQ(NavMeshData::bake(flipped, {})->polygonCount(), 0);
  NavGeometry obstacle;
  // The same square facing up, so only the false flag keeps it from becoming ground.
  obstacle.add({{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}}, {0, 1, 2, 0, 2, 3}, false);
  EXPECT_EQ(NavMeshData::bake(obstacle, {})->polygonCount(), 0);
}

TEST(NavMeshBake, BadInputIsRefusedWithTheReason) {
  NavGeometry g;
  // The inner handler checks the message and then throws again, so that EXPECT_THROW still sees
  // the exception and its type.
  EXPECT_THROW(
      {
        try {
          // Two vertices allow the indices 0 and 1, so the third index, 2, is the first one out of
          // range.
          g.add({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}, true);
        } catch (const std::invalid_argument& e) {
          EXPECT_NE(std::string(e.what()).find("triangle index 2 is 2"), std::string::npos) << e.what();
          throw;
        }
      },
      std::invalid_argument);
  // Two indices do not make a triangle.
  EXPECT_THROW(g.add({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, true), std::invalid_argument);
  EXPECT_THROW(g.add({{0, NAN, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, true), std::invalid_argument);
  EXPECT_TRUE(g.empty()) << "a refused batch must leave nothing behind";
  EXPECT_THROW(NavMeshData::bake(g, {}), std::invalid_argument) << "nothing to bake";

  struct Case {
    NavBakeSettings settings;
    const char* field;
  };
  // Builds default settings with one change, so each case below has a single bad field and the
  // error must name that one.
  auto with = [](auto change) {
    NavBakeSettings s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {with([](NavBakeSettings& s) { s.agentRadius = -1; }), "agentRadius"},
      {with([](NavBakeSettings& s) { s.agentHeight = 0; }), "agentHeight"},
      {with([](NavBakeSettings& s) { s.maxSlope = 90; }), "maxSlope"},
      {with([](NavBakeSettings& s) { s.cellSize = NAN; }), "cellSize"},
      {with([](NavBakeSettings& s) { s.tileSize = 4; }), "tileSize"},
  };
  const NavGeometry ground = HillTerrain{}.geometry();
  for (const Case& c : cases) {
    try {
      NavMeshData::bake(ground, c.settings);
      // Reached only if the bake returned without throwing.
      ADD_FAILURE() << c.field << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

TEST(NavMeshBake, TheInputKeyFollowsTrianglesAndSettings) {
  HillTerrain terrain;
  const NavGeometry a = terrain.geometry();
  // The second geometry is built separately, so equal keys show that the hash depends on the
  // content and not on the object.
  EXPECT_EQ(a.hash({}), terrain.geometry().hash({}));
  NavBakeSettings wider;
  wider.agentRadius = 0.8f;
  EXPECT_NE(a.hash({}), a.hash(wider));
  // A hundredth of a unit on one hill is enough to need a new key; with the same key the cache
  // would hand out a mesh of the old ground.
  terrain.hills[0].height += 0.01f;
  EXPECT_NE(a.hash({}), terrain.geometry().hash({}));
}

TEST(NavMeshBake, SerialisedMeshesComeBackWholeAndDamageIsDetected) {
  auto mesh = NavMeshData::bake(HillTerrain{}.geometry(), {});
  const std::string bytes = mesh->serialize();
  auto back = NavMeshData::deserialize(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->tileCount(), mesh->tileCount());
  EXPECT_EQ(back->polygonCount(), mesh->polygonCount());
  EXPECT_EQ(back->sourceHash(), mesh->sourceHash());
  EXPECT_EQ(back->settings().agentRadius, mesh->settings().agentRadius);
  // Storing the restored mesh again must give the same bytes, which covers the parts that the
  // checks above do not compare.
  EXPECT_EQ(back->serialize(), bytes);

  struct Case {
    std::string bytes;
    const char* reason;
  };
  std::string flipped = bytes;
  // Flips a single bit in the middle of the data; the length and the beginning stay as they were.
  flipped[bytes.size() / 2] ^= 0x40;
  // The reasons differ by how far reading gets: a wrong beginning, contents that do not match, or
  // an end that comes too early, as with only the first 20 bytes.
  const Case cases[] = {{"", "not a navigation mesh file"},
                        {"hello, this is not a mesh at all", "not a navigation mesh file"},
                        {bytes.substr(0, bytes.size() - 7), "damaged"},
                        {flipped, "damaged"},
                        {bytes.substr(0, 20), "cut short"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(NavMeshData::deserialize(c.bytes, &error), nullptr) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error;
  }
}

// Gives each test a folder of its own. The process id and the test name are part of the path, so
// tests running side by side do not find each other's files, and the folder is removed afterwards.
struct NavCacheTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() /
                 ("ws-navcache-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  ~NavCacheTest() override { fs::remove_all(dir); }
};

TEST_F(NavCacheTest, SecondBakeOfTheSameInputLoadsTheStoredMesh) {
  // Neither this folder nor its parent exists yet; the cache has to create them when it stores the
  // first mesh.
  NavMeshCache cache(dir / "nav");
  const NavGeometry ground = HillTerrain{}.geometry();
  auto first = cache.bakeOrLoad(ground, {});
  EXPECT_TRUE(fs::exists(cache.fileFor(ground.hash({}))));
  // Capturing starts after the first call, so its bake line cannot be mistaken for one from the
  // second.
  Log::startCapture();
  auto second = cache.bakeOrLoad(ground, {});
  auto lines = Log::captured();
  Log::stopCapture();
  EXPECT_TRUE(anyLineHas(lines, "loaded from cache"));
  EXPECT_FALSE(anyLineHas(lines, "navigation mesh baked"));
  EXPECT_EQ(second->polygonCount(), first->polygonCount());

  NavBakeSettings other;
  other.agentRadius = 1;
  // load() only looks for a stored mesh and returns null when there is none; it does not bake.
  EXPECT_EQ(cache.load(ground.hash(other)), nullptr) << "other settings, other key";
}

TEST_F(NavCacheTest, ADamagedOrForeignFileIsBakedAnewAndReplaced) {
  NavMeshCache cache(dir);
  const NavGeometry ground = HillTerrain{}.geometry();
  const uint64_t key = ground.hash({});
  // An ofstream does not create missing folders, so this has to come before the file is written.
  fs::create_directories(dir);
  // The temporary stream is closed at the end of the statement, so the contents are on disk before
  // the cache reads them.
  std::ofstream(cache.fileFor(key), std::ios::binary) << "WSNAVMSH garbage";
  Log::startCapture();
  auto mesh = cache.bakeOrLoad(ground, {});
  auto lines = Log::captured();
  Log::stopCapture();
  EXPECT_TRUE(anyLineHas(lines, "baking anew"));
  EXPECT_GT(mesh->polygonCount(), 0);
  // Read through load(), which would return null if the garbage were still there.
  EXPECT_NE(cache.load(key), nullptr) << "the bad file was replaced";

  // A good file stored under the wrong key is not taken for this input.
  fs::copy_file(cache.fileFor(key), cache.fileFor(key + 1));
  // The file is intact, so only comparing the key inside it with the one asked for can reveal the
  // mismatch.
  EXPECT_EQ(cache.load(key + 1), nullptr);
}

}  // namespace
}  // namespace ws::test
