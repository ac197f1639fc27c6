// Frames per second of the game itself, offscreen at 1280 x 720, looking through the starting
// rifle's scope over each shipped ground at profile level 100 (22 animals): the whole engine
// step (hunt, physics, animation, our draw submission) and the driver's drawing of it. A
// software rasteriser on a headless build machine.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "app/GameSetup.h"
#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "hunt/HuntComponents.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/setup/PlatformSetup.h"

namespace {

using namespace ws;

constexpr float kDt = 1.0f / 60.0f;

struct ScopedHunt {
  std::unique_ptr<Engine> engine;
  bool drawing = false;

  explicit ScopedHunt(const char* scene) {
    Log::setLevel("error");
    EventCenter::Clear();
    engine = std::make_unique<Engine>();
    GameSetup::declareSettings(*engine);
    engine->settings().set("dataDir", (std::filesystem::temp_directory_path() / "wildscope-bench-scoped").string());
    PlatformSetup::startSystems(*engine);
    RenderConfig config;
    config.mode = DisplayMode::Offscreen;
    config.width = 1280;
    config.height = 720;
    config.vsync = false;
    drawing = engine->system<RenderSystem>().open(config) == DisplayMode::Offscreen;
    GameSetup::registerAllComponents(*engine);
    if (!engine->registry().find("AINPC")) registerHuntComponents(engine->registry());
    GameTables::Create();
    engine->scenes().registerFolder(Paths::assetsDir() / "Scenes");
    SaveManager::Get()->PlayerInfo.Level = 100;
    GameManager::Get()->level = 100;
    engine->scenes().loadScene(scene);
    // Animals out and walking, the view narrowed to the scope's.
    for (int i = 0; i < 120; ++i) step();
    glFinish();
  }
  ~ScopedHunt() {
    engine.reset();
    EventCenter::Clear();
    GameTables::Clear();
  }
  // The starting rifle's scope (its aimFOV in Weapons/1001.json): the world seen through it is
  // what a scoped frame draws.
  static constexpr float kScopeFov = 16;
  void step() {
    for (Camera* c : engine->system<RenderSystem>().cameras().items())
      if (!c->orthographic) c->fieldOfView = kScopeFov;
    engine->step(kDt);
  }
  float fieldOfView() {
    float narrowest = 180;
    for (Camera* c : engine->system<RenderSystem>().cameras().items()) narrowest = std::min(narrowest, c->fieldOfView);
    return narrowest;
  }
};

void BM_ScopedFrame(benchmark::State& state, const char* scene) {
  ScopedHunt hunt(scene);
  if (!hunt.drawing) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  for (auto _ : state) hunt.step();
  glFinish();  // the last frames' drawing counts too
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["fov"] = hunt.fieldOfView();

  state.counters["drawCalls"] = hunt.engine->system<RenderSystem>().drawCalls();
}

BENCHMARK_CAPTURE(BM_ScopedFrame, forest, "Scene_1")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(BM_ScopedFrame, grassland, "Scene_2")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(BM_ScopedFrame, snow, "Scene_3")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(BM_ScopedFrame, lakeshore, "Scene_4")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
