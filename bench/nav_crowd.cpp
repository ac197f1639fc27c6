// One frame of 1,000 agents walking a 256 x 256 unit ground: the navigation system's step
// (parameters in, crowd update, transforms out) against a raw Detour crowd update of the same
// agents on the same mesh.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "platform/nav/NavCrowdTuning.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/Engine.h"

namespace {

using namespace ws;

// Walks the same thousand agents over one shared mesh in two ways: straight through Detour's
// crowd, and as game objects in an engine with the navigation system. Each crowd is set up and
// warmed up before timing starts, so the measured frames have agents already under way. Separate
// benchmarks time the raw update, the navigation step and the whole engine frame; the last one
// alternates both crowds to get the cost of the navigation system relative to Detour.
constexpr float kSize = 256;
constexpr int kAgents = 1000;
constexpr float kDt = 1.0f / 60;
constexpr int kWarmUpFrames = 200;  // the crowd plans a few new paths a frame; let every agent start

float groundHeight(float x, float z) {
  return 4 * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 1.5f * std::sin(x * 0.13f + z * 0.07f);
}

std::shared_ptr<NavMeshData> groundMesh() {
  // Baked on the first call and kept for the rest of the process, so every crowd here walks the
  // same mesh and later benchmarks don't pay for another bake.
  static std::shared_ptr<NavMeshData> mesh = [] {
    std::vector<Vec3> verts;
    std::vector<int> indices;
    const int n = static_cast<int>(kSize);
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) verts.emplace_back(i, groundHeight(i, j), j);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const int a = j * (n + 1) + i, b = a + n + 1;
        indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
      }
    NavGeometry g;
    g.add(verts, indices, true);
    return NavMeshData::bake(g, {});
  }();
  return mesh;
}

// Agents on a 40 x 25 grid, each walking to the point mirrored through the centre.
Vec3 startOf(int i) { return Vec3(8 + (i % 40) * 6.0f, 0, 8 + (i / 40) * 9.6f); }
// Agent 45 is in column 5, row 1: it starts at (38, 0, 17.6) and heads for (218, 0, 238.4). Both
// points have height 0 and still have to be brought onto the terrain.
Vec3 goalOf(int i) { return Vec3(kSize, 0, kSize) - startOf(i); }

class RawCrowd {
 public:
  RawCrowd() : crowd_(dtAllocCrowd()), query_(dtAllocNavMeshQuery()) {
    dtNavMesh& mesh = groundMesh()->mesh();
    crowd_->init(kAgents, 2, &mesh);
    NavCrowdTuning::configure(*crowd_);
    query_->init(&mesh, 2048);
    const dtCrowdAgentParams params = NavCrowdTuning::agentParams(0.5f, 2, 3.5f, 8);
    // Half-sizes of the search box around a point. The terrain swings up to 5.5 units either side
    // of height 0, where the points lie, so the box must be much taller than it is wide.
    const float extents[3] = {2, 20, 2};
    for (int i = 0; i < kAgents; ++i) {
      Vec3 start = startOf(i), goal = goalOf(i), onStart, onGoal;
      dtPolyRef startRef = 0, goalRef = 0;
      query_->findNearestPoly(&start.x, extents, crowd_->getFilter(0), &startRef, &onStart.x);
      query_->findNearestPoly(&goal.x, extents, crowd_->getFilter(0), &goalRef, &onGoal.x);
      // The crowd has room for exactly kAgents, and Detour copies the parameters, so one local set
      // serves every agent.
      const int index = crowd_->addAgent(&onStart.x, &params);
      // This only files the request; the path is planned during later updates, which is why the
      // benchmarks warm up first.
      crowd_->requestMoveTarget(index, goalRef, &onGoal.x);
    }
  }
  ~RawCrowd() {
    // Objects from Detour's allocators must go back through its matching free functions. The mesh
    // is not freed here: groundMesh() holds it.
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
  }
  void update() { crowd_->update(kDt, nullptr); }

 private:
  dtCrowd* crowd_;
  dtNavMeshQuery* query_;
};

class OurCrowd {
 public:
  OurCrowd() {
    nav_.setNavMesh(groundMesh());
    for (int i = 0; i < kAgents; ++i) {
      GameObject* go = engine_.createObject("Deer");
      // The mesh has to be set before this lookup, and the result is dereferenced at once, so each
      // start must have mesh near it.
      go->transform().setPosition(*nav_.nearestPoint(startOf(i)));
      go->addComponent<NavMeshAgent>()->setDestination(goalOf(i));
    }
    engine_.step(kDt);  // sets the frame's game delta that every navigation step reads
  }
  void update() { nav_.navigationStep(); }
  void frame() { engine_.step(kDt); }

 private:
  Engine engine_;
  // Must stay declared after engine_, since members are initialised in that order and this one is
  // made by the engine.
  NavigationSystem& nav_ = engine_.addSystem<NavigationSystem>();
};

void BM_RawDetourCrowdUpdate(benchmark::State& state) {
  RawCrowd raw;
  for (int i = 0; i < kWarmUpFrames; ++i) raw.update();
  for (auto _ : state) raw.update();
}
// The agents keep moving, so the cost depends on how far they have walked. A fixed count makes
// each benchmark time the same stretch, the 300 frames after the 200 of warm-up.
BENCHMARK(BM_RawDetourCrowdUpdate)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_NavigationStep(benchmark::State& state) {
  OurCrowd ours;
  for (int i = 0; i < kWarmUpFrames; ++i) ours.update();
  for (auto _ : state) ours.update();
}
BENCHMARK(BM_NavigationStep)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_WholeEngineFrame(benchmark::State& state) {
  OurCrowd ours;
  for (int i = 0; i < kWarmUpFrames; ++i) ours.frame();
  for (auto _ : state) ours.frame();
}
BENCHMARK(BM_WholeEngineFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// Both crowds frame by frame side by side, so they face the same agents in the same state.
void BM_NavigationStepOverRawCrowd(benchmark::State& state) {
  RawCrowd raw;
  OurCrowd ours;
  for (int i = 0; i < kWarmUpFrames; ++i) {
    raw.update();
    ours.update();
  }
  using Clock = std::chrono::steady_clock;
  double rawSeconds = 0, ourSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    raw.update();
    const auto t1 = Clock::now();
    ours.update();
    const auto t2 = Clock::now();
    rawSeconds += std::chrono::duration<double>(t1 - t0).count();
    ourSeconds += std::chrono::duration<double>(t2 - t1).count();
    // With manual time the benchmark reports what is passed here: both updates together. The split
    // is in the counters below.
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  const double frames = static_cast<double>(state.iterations());
  // For example, 0.60 s raw and 0.66 s ours over 300 frames give 2.0 ms, 2.2 ms and a ratio of
  // 1.1.
  state.counters["raw_ms"] = rawSeconds / frames * 1000;
  state.counters["ours_ms"] = ourSeconds / frames * 1000;
  state.counters["ratio"] = ourSeconds / rawSeconds;
}
BENCHMARK(BM_NavigationStepOverRawCrowd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
