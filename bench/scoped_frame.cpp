// Frames per second of the game itself, offscreen at 1280 x 720, looking through the starting
// rifle's scope over each shipped ground at profile level 100 (22 animals): the whole engine
// step (hunt, physics, animation, our draw submission) and the driver's drawing of it. A
// software rasteriser on a headless build machine.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "ShippedGround.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"

namespace {

using namespace ws;

constexpr float kDt = 1.0f / 60.0f;

struct ScopedHunt {
  bench::ShippedGround ground{"wildscope-bench-scoped"};
  Engine* engine = ground.engine.get();
  bool drawing = false;

  explicit ScopedHunt(const char* scene) {
    RenderConfig config;
    config.mode = DisplayMode::Offscreen;
    config.width = 1280;
    config.height = 720;
    config.vsync = false;
    drawing = engine->system<RenderSystem>().open(config) == DisplayMode::Offscreen;
    ground.load(scene, 100);
    // Animals out and walking, the view narrowed to the scope's.
    for (int i = 0; i < 120; ++i) step();
    glFinish();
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
