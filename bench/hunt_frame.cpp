// What a hunt costs per frame: a shipped ground at profile level 100 (22 animals) and a stress
// ground of 500 animals, headless at a fixed step. Reported per animal: the whole frame (crowd
// steering, animation, physics) and the hunt's own part (the wave manager driving its animals).
#include <benchmark/benchmark.h>

#include <memory>

#include "ShippedGround.h"
#include "hunt/AINPC.h"
#include "hunt/NavSampling.h"
#include "hunt/NpcPoint.h"
#include "hunt/WaveManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

namespace {

using namespace ws;

constexpr float kDt = 1.0f / 60.0f;

struct Hunt {
  bench::ShippedGround ground;
  Engine* engine = ground.engine.get();
  WaveManager* waves = nullptr;

  Hunt(int profileLevel, float areaRange, const char* scene = "Scene_1", int herd = 0, bool realistic = false)
      : ground("wildscope-bench-hunt", realistic) {
    ground.load(scene, profileLevel);
    if (areaRange > 0)
      for (NpcPoint* p : engine->findObjectsOfType<NpcPoint>()) p->randomRange = areaRange;
    if (herd > 0) growHerd(herd);
    for (int i = 0; i < 120; ++i) engine->step(kDt);  // spawned, walking, first stops behind them
    waves = WaveManager::Current();
  }
  // A wave holds at most 40 animals: the stress ground adds more of the wave's own kinds, made,
  // started and placed as the wave's are, up to `total`.
  void growHerd(int total) {
    engine->step(kDt);
    WaveManager* w = WaveManager::Current();
    if (!w || w->NpcList.empty() || !w->NpcPoint || !w->_WaveTran[w->pointindex]) return;
    Transform& area = w->_WaveTran[w->pointindex]->transform();
    const Vec3 centre = w->NpcPoint->transform().localPosition();
    const float r = w->NpcPoint->randomRange;
    const size_t kinds = w->NpcList.size();
    for (size_t i = 0; static_cast<int>(w->NpcList.size()) < total; ++i) {
      AINPC* model = w->NpcList[i % kinds].get();
      if (!model) continue;
      auto tpl = engine->resources().loadTemplate("Npc/" + model->_nPC->NpcName);
      GameObject* go = engine->instantiate(*tpl, &area);
      go->setActive(false);
      AINPC* animal = go->getComponent<AINPC>();
      animal->_nPC = model->_nPC;
      animal->m_start();
      animal->score_ = model->_nPC->Score;
      animal->transform().setLocalPosition(NavSampling::GetNearRandomPositionOnNavmesh(centre, r, r * 0.5f));
      animal->LoadInfo();
      go->setActive(true);
      w->NpcList.push_back(animal);
    }
  }
  int animals() const { return static_cast<int>(waves->NpcList.size()); }
};

void report(benchmark::State& state, int animals) {
  state.counters["animals"] = animals;
  // Seconds of one animal's share of a frame, printed with its SI prefix (u: microseconds).
  state.counters["per_animal"] = benchmark::Counter(static_cast<double>(state.iterations()) * animals,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GroundFrame(benchmark::State& state, int profileLevel, float range, const char* scene, int herd = 0) {
  Hunt hunt(profileLevel, range, scene, herd);
  for (auto _ : state) hunt.engine->step(kDt);
  report(state, hunt.animals());
}

// A Realistic hunt: every animal carries its hit zones, riding on its moving parts.
void BM_RealisticGroundFrame(benchmark::State& state, int profileLevel, const char* scene) {
  Hunt hunt(profileLevel, 0, scene, 0, true);
  for (auto _ : state) hunt.engine->step(kDt);
  report(state, hunt.animals());
}

// The same ground with its animals taken away: what the scene costs without them.
void BM_GroundWithoutAnimals(benchmark::State& state, const char* scene) {
  Hunt hunt(100, 0, scene);
  for (const auto& a : hunt.waves->NpcList)
    if (a) hunt.engine->destroy(&a->gameObject());
  hunt.waves->NpcList.clear();
  hunt.engine->step(kDt);
  for (auto _ : state) hunt.engine->step(kDt);
}

void BM_HuntDrive(benchmark::State& state, int profileLevel, float range, int herd = 0) {
  Hunt hunt(profileLevel, range, "Scene_1", herd);
  for (auto _ : state) {
    hunt.waves->update();
    // The rest of the frame (agents, animation, physics) outside the measurement.
    state.PauseTiming();
    hunt.engine->step(kDt);
    state.ResumeTiming();
  }
  report(state, hunt.animals());
}

// Profile level 100 gives 100 / 5 + 2 = 22 animals; 2490 a full wave of 40, grown to 500 for
// the stress ground. The forest is the ground with the most props (700 trees), the grassland
// the one with the fewest.
BENCHMARK_CAPTURE(BM_GroundFrame, forest_level100_22_animals, 100, 0.0f, "Scene_1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RealisticGroundFrame, forest_level100_22_animals_realistic, 100, "Scene_1")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroundWithoutAnimals, forest, "Scene_1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroundFrame, grassland_level100_22_animals, 100, 0.0f, "Scene_2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroundWithoutAnimals, grassland, "Scene_2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroundFrame, snow_level100_22_animals, 100, 0.0f, "Scene_3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroundWithoutAnimals, snow, "Scene_3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroundFrame, lakeshore_level100_22_animals, 100, 0.0f, "Scene_4")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroundWithoutAnimals, lakeshore, "Scene_4")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HuntDrive, level100_22_animals, 100, 0.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GroundFrame, stress_500_animals, 2490, 70.0f, "Scene_1", 500)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HuntDrive, stress_500_animals, 2490, 70.0f, 500)->Unit(benchmark::kMicrosecond);

}  // namespace
