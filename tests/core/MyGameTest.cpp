/*
 * Starts the game component in a real engine with good and with broken tables. Here a content
 * fault does not reach the caller: it is logged and the engine is asked to quit.
 */
#include "core/MyGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "StartedEngine.h"

namespace ws {
namespace {

// The engine lives in the inner block, so the static tables can be checked again after it has
// gone.
TEST(MyGameStartUp, LoadsTheShippedTablesAndKeepsThemAcrossLoads) {
  {
    StartedEngine engine;
    MyGame* game = engine.createObject("MyGame")->addComponent<MyGame>();
    ASSERT_TRUE(MyGame::Loaded());
    EXPECT_EQ(MyGame::levels.front()->ID, 1);
    EXPECT_TRUE(MyGame::FindGun(1000));
    EXPECT_FALSE(MyGame::levelLockDatas.empty());
    EXPECT_EQ(game->gameObject().scene(), &engine.persistentScene());
    EXPECT_FALSE(engine.quitRequested());
  }
  // The tables go with their object.
  EXPECT_FALSE(MyGame::Loaded());
  EXPECT_TRUE(MyGame::levels.empty());
}

// The level lacks LevelName and has a wrong ID, yet exactly one error may be logged, and it must
// name the missing field.
TEST(MyGameStartUp, BrokenTablesStopTheGameWithOneErrorNamingFileAndField) {
  auto dir = std::filesystem::path(testing::TempDir()) / "wildscope-broken-data";
  std::filesystem::create_directories(dir / "Resources/AssetsBundle");
  std::ofstream(dir / "Resources/AssetsBundle/Data.json")
      << R"({"strTableCN": [], "levels": [{"ID": "one"}], "nPCs": [], "guns": [], "shops": []})";
  setenv("WILDSCOPE_ASSETS", dir.c_str(), 1);
  Log::startCapture();
  // Remembers how many lines were captured already, so only those logged from here on are searched
  // for errors.
  size_t before = Log::captured().size();
  {
    StartedEngine engine;
    engine.createObject("MyGame")->addComponent<MyGame>();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_FALSE(MyGame::Loaded());
  }
  // Taken after the engine has gone, so errors logged during its shutdown count too.
  auto lines = Log::captured();
  int errors = 0;
  for (size_t i = before; i < lines.size(); ++i)
    if (lines[i].find("[error]") != std::string::npos) {
      ++errors;
      EXPECT_NE(lines[i].find("Data.json"), std::string::npos) << lines[i];
      EXPECT_NE(lines[i].find("/levels/0/LevelName"), std::string::npos) << lines[i];
    }
  EXPECT_EQ(errors, 1);
  Log::stopCapture();
  unsetenv("WILDSCOPE_ASSETS");
}

}  // namespace
}  // namespace ws
