// Frames per second of an offscreen 1280 x 720 hunting ground: a terrain, 500 low-poly meshes
// (trees, rocks, bushes, animals' parts) and a 60-quad interface, on whatever GL the machine has
// (a software rasteriser on a headless build machine).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Terrain.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace ws {
namespace {

// Draws a fixed outdoor scene with an interface on top into an offscreen target and measures
// complete frames. The benchmark opens the renderer first and gives up if no offscreen context is
// available; then it fills the engine with terrain, props, light and camera, and registers a
// source that supplies the interface quads. One untimed frame absorbs the one-off set-up, after
// which each timed frame waits for GL to finish.
constexpr int kMeshes = 500;
constexpr int kQuads = 60;

void buildGround(Engine& engine) {
  auto* terrain = engine.createObject("Ground")->addComponent<Terrain>();
  terrain->size = {300, 300};
  terrain->resolution = 96;
  terrain->height = 14;
  // The terrain's size, height and position are set before heightAt() is used below to stand the
  // props and the camera on it.
  terrain->transform().setPosition({-150, 0, -150});
  // A fixed seed places the props identically on every run.
  Random rnd(42);
  const MeshShape shapes[] = {MeshShape::cone(1.6f, 5, 7), MeshShape::cylinder(0.25f, 2, 6),
                              MeshShape::sphere(0.8f, 7, 5), MeshShape::box({0.6f, 0.6f, 1.4f}),
                              MeshShape::capsule(0.4f, 1.6f, 8, 6)};
  const Vec4 colors[] = {{0.18f, 0.42f, 0.2f, 1}, {0.4f, 0.28f, 0.16f, 1}, {0.5f, 0.5f, 0.48f, 1},
                         {0.55f, 0.38f, 0.22f, 1}, {0.3f, 0.5f, 0.25f, 1}};
  // Starts at 1 because the terrain counts as one of the 500 meshes, leaving 499 props.
  for (int i = 1; i < kMeshes; ++i) {
    // Picks shape and colour together, so the two arrays must keep the same order: prop 7 has kind
    // 2, the grey sphere.
    int kind = i % 5;
    float x = rnd.range(-120.0f, 120.0f), z = rnd.range(-20.0f, 140.0f);
    GameObject* go = engine.createObject("Prop");
    go->transform().setPosition({x, terrain->heightAt(x, z) + 1, z});
    go->transform().setEulerAngles({0, rnd.range(0.0f, 360.0f), 0});
    auto* r = go->addComponent<MeshRenderer>();
    r->shape = shapes[kind];
    r->color = colors[kind];
  }
  GameObject* sun = engine.createObject("Sun");
  sun->transform().setEulerAngles({50, -30, 0});
  sun->addComponent<Light>();
  engine.createObject("Sky")->addComponent<RenderSettings>();
  GameObject* cam = engine.createObject("Player");
  cam->transform().setPosition({0, terrain->heightAt(0, -40) + 2, -40});
  cam->transform().setEulerAngles({8, 0, 0});
  cam->setTag("MainCamera");
  cam->addComponent<Camera>()->farClipPlane = 400;
}

void addInterface(RenderSystem& rs) {
  std::vector<uint8_t> atlas(256 * 256 * 4);
  for (size_t i = 0; i < atlas.size(); ++i) atlas[i] = static_cast<uint8_t>((i * 37) & 0xff);
  auto glyphs = Texture::fromPixels(256, 256, atlas, "glyphs");
  // The source is called after this function has returned, so it captures its own copy of glyphs.
  rs.addOverlaySource(0, [glyphs](OverlayList& out, int w, int) {
    for (int i = 0; i < kQuads; ++i) {
      OverlayQuad q;
      // Lays the quads out in 12 columns and 5 rows. At a width of 1280 the column step is 106 in
      // whole numbers, so quad 14 sits at x = 212, y = 60, and quads 90 wide don't overlap.
      float x = static_cast<float>((i % 12) * (w / 12)), y = static_cast<float>(20 + (i / 12) * 40);
      q.min = {x, y};
      q.max = {x + 90, y + 30};
      q.color = {1, 1, 1, i % 3 == 0 ? 0.6f : 1.0f};
      // Every other quad is textured, so neighbours in the list alternate between textured and
      // plain.
      if (i % 2) q.texture = glyphs;
      out.push_back(q);
    }
  });
}

void BM_OffscreenHuntingGroundFrame(benchmark::State& state) {
  Engine engine;
  RenderSystem& rs = engine.addSystem<RenderSystem>();
  RenderConfig config;
  config.mode = DisplayMode::Offscreen;
  config.width = 1280;
  config.height = 720;
  config.vsync = false;
  // open() returns the mode it really got. Without a context the run is marked as skipped and must
  // return before anything is drawn.
  if (rs.open(config) != DisplayMode::Offscreen) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  buildGround(engine);
  addInterface(rs);
  engine.step(1.0f / 60);  // builds and uploads the meshes once
  glFinish();
  for (auto _ : state) {
    engine.step(1.0f / 60);
    glFinish();  // count the rasteriser's work, not just the queued commands
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = rs.drawCalls();
  state.counters["meshes"] = kMeshes;
  state.counters["quads"] = kQuads;
}
// Wall-clock time is used because rendering may happen on the GPU or on other threads, which this
// thread's CPU time would miss. The fps counter is then frames per real second: 90 frames in 3 s
// give 30.
BENCHMARK(BM_OffscreenHuntingGroundFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace ws
