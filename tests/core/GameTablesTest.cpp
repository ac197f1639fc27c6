/*
 * Starts a real engine, adds the tables component and checks the static tables that appear and
 * vanish with it. The tables are static, so each test looks at them again after the object or the
 * engine is gone.
 */
#include "core/GameTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "StartedEngine.h"

namespace ws {
namespace {

TEST(GameTablesStartUp, LoadsTheShippedTablesAndKeepsThemAcrossLoads) {
  {
    StartedEngine engine;
    GameTables* game = engine.createObject("GameTables")->addComponent<GameTables>();
    ASSERT_TRUE(GameTables::Loaded());
    EXPECT_EQ(GameTables::levels.front()->ID, 1);
    EXPECT_TRUE(GameTables::FindGun(1000));
    EXPECT_FALSE(GameTables::levelLockDatas.empty());
    EXPECT_EQ(game->gameObject().scene(), &engine.persistentScene());
    EXPECT_FALSE(engine.quitRequested());
    // The tables go with their object.
    engine.destroy(&game->gameObject());
    // Destruction takes effect in a step, so one frame must run before the tables are expected
    // empty.
    engine.step(1.0 / 60.0);
    EXPECT_FALSE(GameTables::Loaded());
    EXPECT_TRUE(GameTables::levels.empty());
  }
  // And with their engine.
  EXPECT_FALSE(GameTables::Loaded());
}

TEST(GameTablesStartUp, BrokenTablesAreAContentErrorNamingFileAndField) {
  auto dir = std::filesystem::path(testing::TempDir()) / "wildscope-broken-data";
  std::filesystem::create_directories(dir / "Resources/AssetsBundle");
  std::ofstream(dir / "Resources/AssetsBundle/Data.json")
      << R"({"strTableCN": [], "levels": [{"ID": "one"}], "nPCs": [], "guns": [], "shops": []})";
  // The variable belongs to the whole process: it is set before the engine is built and removed at
  // the end, or later tests would still be pointed at this folder.
  setenv("WILDSCOPE_ASSETS", dir.c_str(), 1);
  {
    StartedEngine engine;
    try {
      engine.createObject("GameTables")->addComponent<GameTables>();
      ADD_FAILURE() << "broken tables were taken";
    } catch (const ContentError& e) {
      EXPECT_NE(e.file().find("Data.json"), std::string::npos) << e.what();
      // Record 0 has a text ID and no LevelName; the place reported is the absent LevelName, not
      // the ID.
      EXPECT_EQ(e.where(), "/levels/0/LevelName");
    }
    EXPECT_FALSE(GameTables::Loaded());
  }
  unsetenv("WILDSCOPE_ASSETS");
}

}  // namespace
}  // namespace ws
