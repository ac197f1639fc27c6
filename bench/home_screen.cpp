// The home screen: building it from its scene file, and the cost of a frame at rest and while
// the level list is being dragged (its entries reused, scaled and faded every frame).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/Constant.h"
#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "app/GameSetup.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "ui/home/Home.h"
#include "ui/home/StorePanel.h"

namespace {

using namespace ws;

constexpr float kDt = 1.0f / 60.0f;

std::unique_ptr<Engine> homeEngine() {
  EventCenter::Clear();
  GameTables::Clear();
  auto engine = std::make_unique<Engine>();
  GameOptions options;
  options.dataDir = (std::filesystem::temp_directory_path() / "wildscope-bench-home").string();
  options.settingsFile = "-";
  options.deterministic = true;
  GameSetup::prepare(*engine, options);
  GameTables::Create();
  SaveManager::Get()->PlayerInfo.Level = 40;
  return engine;
}

void BM_HomeSceneLoad(benchmark::State& state) {
  auto engine = homeEngine();
  for (auto _ : state) {
    engine->scenes().loadScene(Constant::HomeScene);
    Home* home = GameManager::Get()->Home.get();
    benchmark::DoNotOptimize(home);
    state.PauseTiming();
    engine->destroy(&home->gameObject());
    engine->step(kDt);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HomeSceneLoad)->Unit(benchmark::kMillisecond);

void BM_HomeFrameAtRest(benchmark::State& state) {
  auto engine = homeEngine();
  engine->scenes().loadScene(Constant::HomeScene);
  for (int i = 0; i < 180; ++i) engine->step(kDt);
  for (auto _ : state) engine->step(kDt);
}
BENCHMARK(BM_HomeFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameDraggingTheLevelList(benchmark::State& state) {
  auto engine = homeEngine();
  engine->scenes().loadScene(Constant::HomeScene);
  Home* home = GameManager::Get()->Home.get();
  for (int i = 0; i < 180; ++i) engine->step(kDt);
  // The level panel covers the list: put it away first.
  if (home->LevelPanel) home->LevelPanel->setActive(false);
  Vec3 c[4];
  RectTransform::of(home->StorePanel->gameObject()).worldCorners(c);
  Vec2 centre((c[0] + c[2]) * 0.5f);
  ScriptedInput& input = engine->system<InputSystem>().scripted();
  input.press(centre);
  engine->step(kDt);
  float direction = -1;
  int frame = 0;
  for (auto _ : state) {
    // Back and forth across a few dozen levels.
    if (++frame % 120 == 0) direction = -direction;
    input.dragBy(Vec2(direction * 40, 0), 1);
    engine->step(kDt);
  }
}
BENCHMARK(BM_HomeFrameDraggingTheLevelList)->Unit(benchmark::kMicrosecond);

}  // namespace
