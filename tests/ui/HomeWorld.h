#pragma once
// The game set up as the app sets it up, headless and fixed-step, with a fresh data folder and
// event bus per test. The hunting grounds are replaced by empty backdrops named like them, so the
// home screen and the start scene can be driven without baking any ground.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "GameWorld.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "app/GameSetup.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/home/Home.h"
#include "SourceTree.h"

namespace ws::test {

inline std::filesystem::path homeFixtures() { return ws::test::sourceTree() / "tests/ui/HomeFixtures"; }

class HomeWorld : public GameWorld {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  HomeWorld() : GameWorld("wildscope-home-tests") {}

  void compose(Engine& e) override {
    GameSetup::prepare(e, {dataDir.string(), "-", true, 1});
    if (useBackdrops)
      for (const auto& f : std::filesystem::directory_iterator(homeFixtures()))
        if (f.path().extension() == ".json") e.scenes().registerScene(f.path());
  }

  PlayerInfo& profile() { return SaveManager::Get()->PlayerInfo; }
  GameManager& gm() { return *GameManager::Get(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(kDt);
  }
  void seconds(float s) { frames(static_cast<int>(std::ceil(s / kDt))); }
  // Steps until `done` holds; false when it did not within `maxFrames`.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 3600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine->step(kDt);
    }
    return done();
  }

  // The tables and the home scene at once, over the backdrop of the profile's level.
  Home* openHome() {
    GameTables::Create();
    SaveManager::Get();
    engine->scenes().loadScene(Constant::HomeScene);
    return GameManager::Get()->Home.get();
  }

  // Screen point (pixels from the bottom left) at the centre of an interface element.
  Vec2 centreOf(GameObject& go) {
    Vec3 c[4];
    RectTransform::of(go).worldCorners(c);
    return Vec2((c[0] + c[2]) * 0.5f);
  }
  // A tap through the input system, as a mouse click, once the game takes clicks again after a
  // change of screen (a person waits for it too).
  void tap(GameObject& go) {
    runUntil([this] { return !engine->system<UiEventSystem>().inputHeld(); }, 120);
    engine->system<InputSystem>().scripted().tap(centreOf(go));
    frames(3);
  }

  bool useBackdrops = true;
};

}  // namespace ws::test
