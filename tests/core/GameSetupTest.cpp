// The game's set-up starts every engine system before anything runs, in every mode: the
// interface of the first scene hears the mouse without anything having asked for input first.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "app/GameSetup.h"
#include "core/GameTables.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdsSystem.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/StoreSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"

namespace ws {

TEST(GameSetup, EveryEngineSystemExistsBeforeTheFirstFrame) {
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "wildscope-setup-test";
  std::filesystem::remove_all(dir);
  {
    Engine engine;
    GameSetup::prepare(engine, {dir.string(), "-", true, 1});
    EXPECT_NE(engine.findSystem<InputSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<UiSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<UiEventSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<RenderSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<TweenSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<PhysicsWorld>(), nullptr);
    EXPECT_NE(engine.findSystem<NavigationSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<AnimationSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<AudioSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<Clock>(), nullptr);
    EXPECT_NE(engine.findSystem<PlatformServices>(), nullptr);
    EXPECT_NE(engine.findSystem<AdsSystem>(), nullptr);
    EXPECT_NE(engine.findSystem<StoreSystem>(), nullptr);
  }
  std::filesystem::remove_all(dir);
}

// The next engine in the same process (the next test, the next simulated hunt) starts without
// the last one's tables and listeners.
TEST(GameSetup, TheEngineGoingClearsTheTablesAndTheEventBus) {
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "wildscope-setup-shutdown";
  std::filesystem::remove_all(dir);
  {
    Engine engine;
    GameSetup::prepare(engine, {dir.string(), "-", true, 1});
    GameTables::Create();
    EventCenter::AddListener(EventTypeEnum::HomeReset, CallBack1<int32_t>([](int32_t) {}));
    ASSERT_TRUE(GameTables::Loaded());
  }
  EXPECT_FALSE(GameTables::Loaded());
  {
    Engine next;
    EXPECT_FALSE(GameTables::Loaded());
    EXPECT_TRUE(GameTables::guns.empty());
    EXPECT_FALSE(EventCenter::HasEntry(EventTypeEnum::HomeReset));
  }
  std::filesystem::remove_all(dir);
}

// Hunts run in threads of one process: each thread's engine has its own game manager, tables
// and event bus, and what one does is never seen by the other.
TEST(GameSetup, EnginesOnTwoThreadsShareNothing) {
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "wildscope-setup-threads";
  std::filesystem::remove_all(dir);
  Engine engine;
  GameSetup::prepare(engine, {(dir / "a").string(), "-", true, 1});
  GameTables::Create();
  int scores = 0;
  EventCenter::AddListener(EventTypeEnum::GameDataReset, CallBack1<HuntScore>([&](HuntScore) { ++scores; }));
  GameManager* mine = GameManager::Get();
  mine->LevelmaxScore = 1000;

  struct Seen {
    bool tables = true, listener = true, manager = true;
    bool ownManager = false, ownTables = false;
  } seen;
  std::thread other([&] {
    Engine theirs;
    GameSetup::prepare(theirs, {(dir / "b").string(), "-", true, 1});
    seen.tables = GameTables::Loaded();
    seen.listener = EventCenter::HasEntry(EventTypeEnum::GameDataReset);
    seen.manager = theirs.findObjectOfType<GameManager>() != nullptr;
    GameTables::Create();
    GameManager* own = GameManager::Get();
    own->LevelmaxScore = 1000;
    own->Score(40);
    seen.ownManager = own != mine && GameManager::Get() == own;
    seen.ownTables = !GameTables::guns.empty();
  });
  other.join();

  EXPECT_FALSE(seen.tables);
  EXPECT_FALSE(seen.listener);
  EXPECT_FALSE(seen.manager);
  EXPECT_TRUE(seen.ownManager);
  EXPECT_TRUE(seen.ownTables);
  EXPECT_EQ(GameManager::Get(), mine);
  EXPECT_EQ(mine->score, 0);
  EXPECT_EQ(scores, 0) << "the other engine's score reached this engine's listener";
  mine->Score(5);
  EXPECT_EQ(scores, 1);
  EXPECT_TRUE(GameTables::Loaded());
}

}  // namespace ws
