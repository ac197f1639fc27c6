// The weapon previews of the home screen drawn offscreen: a frame of 1280 x 720 with none, one
// or all six preview cameras rendering their turning models into 768 x 432 textures (once the
// weapon list has been filled every preview keeps rendering). Each frame is read back, so the
// GPU's work is in the time.
#include <benchmark/benchmark.h>

#include "core/EventCenter.h"
#include "app/GameSetup.h"
#include "core/GameTables.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

namespace {

using namespace ws;

void BM_HomeFrameWithWeaponPreviews(benchmark::State& state) {
  EventCenter::Clear();
  Engine engine;
  GameOptions options;
  options.dataDir = "/tmp/wildscope-bench-previews";
  options.settingsFile = "-";
  options.deterministic = true;
  GameSetup::prepare(engine, options);
  RenderConfig config;
  config.mode = DisplayMode::Offscreen;
  config.vsync = false;
  RenderSystem& rs = engine.system<RenderSystem>();
  if (rs.open(config) != DisplayMode::Offscreen) {
    state.SkipWithError("no offscreen OpenGL context");
    return;
  }
  Camera* main = engine.createObject("Main")->addComponent<Camera>();
  main->clearFlags = CameraClearFlags::SolidColor;
  GameObject* previews = engine.instantiate(*engine.resources().loadTemplate("Ui/WeaponPreviews"));
  const int shown = static_cast<int>(state.range(0));
  int i = 0;
  for (Transform* rig : previews->transform().children())
    if (Transform* cam = rig->find("Camera")) cam->gameObject().getComponent<Camera>()->setEnabled(i++ < shown);
  for (int f = 0; f < 10; ++f) engine.step(1.0f / 60);
  for (auto _ : state) {
    engine.step(1.0f / 60);
    benchmark::DoNotOptimize(rs.readFrame().rgb.data());
  }
  state.counters["previews"] = shown;
  EventCenter::Clear();
  GameTables::Clear();
}
BENCHMARK(BM_HomeFrameWithWeaponPreviews)->Arg(0)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
