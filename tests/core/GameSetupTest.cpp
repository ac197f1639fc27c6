// The game's set-up starts every engine system before anything runs, in every mode: the
// interface of the first scene hears the mouse without anything having asked for input first.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/EventCenter.h"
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
  EXPECT_TRUE(GameTables::guns.empty());
  EXPECT_FALSE(EventCenter::HasEntry(EventTypeEnum::HomeReset));
  std::filesystem::remove_all(dir);
}

}  // namespace ws
