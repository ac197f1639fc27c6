// Frame cost of idle components, template instantiation and scene building.
#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace {

using namespace ws;

// Measures the scene layer with trivial components: frames over 10,000 objects whose component
// does nothing or only counts, mass copying of a template, and building a scene from JSON text.
// The frame benchmarks create their objects and run one step before timing. The other two use a
// new engine in each iteration, so objects never pile up, and its construction and teardown are
// part of the time.
class IdleMarker : public Component {
 public:
  int value = 0;
};

// Differs from the idle component in overriding update(), so the gap between the two frame
// benchmarks is the cost of those calls: 50 µs more per frame would mean 5 ns per component.
class Ticker : public Component {
 public:
  int ticks = 0;
  void update() override { ++ticks; }
};

void BM_FrameWith10000IdleComponents(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 10000; ++i) engine.createObject("idle")->addComponent<IdleMarker>();
  engine.step(1.0f / 60);
  for (auto _ : state) engine.step(1.0f / 60);
}
BENCHMARK(BM_FrameWith10000IdleComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000TickingComponents(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 10000; ++i) engine.createObject("tick")->addComponent<Ticker>();
  engine.step(1.0f / 60);
  for (auto _ : state) engine.step(1.0f / 60);
}
BENCHMARK(BM_FrameWith10000TickingComponents)->Unit(benchmark::kMicrosecond);

// Count includes the root: 50 gives Root and its direct children Part1 to Part49, each with one
// component.
Json objectTree(int count) {
  Json root = {{"name", "Root"}, {"components", Json::array({{{"type", "IdleMarker"}, {"value", 1}}})},
               {"children", Json::array()}};
  for (int i = 1; i < count; ++i)
    root["children"].push_back({{"name", "Part" + std::to_string(i)}, {"position", {i, 0, 0}},
                                {"components", Json::array({{{"type", "IdleMarker"}, {"value", i}}})}});
  return root;
}

void BM_Instantiate50ObjectTemplate1000Times(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    // The type and field names must match the strings objectTree() writes, as the loader has only
    // the JSON to go by.
    engine.registry().add<IdleMarker>("IdleMarker").field("value", &IdleMarker::value);
    SceneLoader loader(engine);
    auto proto = loader.buildTemplate(objectTree(50), "bench");
    // Each pass copies 50 objects, so an iteration creates 50,000 in the same engine.
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(engine.instantiate(*proto));
  }
}
BENCHMARK(BM_Instantiate50ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

void BM_ParseAndBuild2000ObjectScene(benchmark::State& state) {
  Json scene = {{"name", "Big"}, {"objects", Json::array({objectTree(2000)})}};
  // The text is made once, outside the loop; parsing it is timed together with building the
  // objects.
  std::string text = scene.dump();
  for (auto _ : state) {
    Engine engine;
    engine.registry().add<IdleMarker>("IdleMarker").field("value", &IdleMarker::value);
    SceneLoader loader(engine);
    auto roots = loader.buildSceneRoots(Files::parseJson(text, "bench"), "bench");
    benchmark::DoNotOptimize(roots);
  }
}
BENCHMARK(BM_ParseAndBuild2000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
