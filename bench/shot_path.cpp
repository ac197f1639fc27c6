// The cost of one Realistic rifle shot: zeroing the bore, integrating the falling, drifting path
// over 400 m, and the chain of ray casts along it through a field of 60 animals' hit zones
// (the goal is under 50 µs a shot).
#include <benchmark/benchmark.h>

#include <random>

#include "app/GameSetup.h"
#include "core/GameTables.h"
#include "core/HitZone.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/setup/PlatformSetup.h"
#include "weapons/ShotPath.h"

namespace {

using namespace ws;

// Both benchmarks fire with these values, so their times can be compared. Shots go along +z: the
// wind is 6 across the line of fire and 2 along it.
ShotPath::Params rifle() {
  ShotPath::Params p;
  p.muzzleVelocity = 850;
  p.ballisticCoefficient = 0.4f;
  p.wind = Vec3(6, 0, 2);
  p.maxRange = 400;
  return p;
}

// Zeroing sits inside the loop, so each iteration pays for it as well as for the flight; no ray is
// cast.
void BM_PathOnly(benchmark::State& state) {
  const ShotPath::Params p = rifle();
  for (auto _ : state) {
    ShotPath path = ShotPath::Fly(Vec3(0, 2, 0), ShotPath::ZeroedBore(Vec3(0, 0, 1), 100, p), p);
    benchmark::DoNotOptimize(path.points().data());
  }
}
BENCHMARK(BM_PathOnly)->Unit(benchmark::kMicrosecond);

struct Field {
  Engine engine;
  Field() {
    PlatformSetup::startSystems(engine);
    GameSetup::registerAllComponents(engine);
    GameTables::Create();
    // The fixed seed gives the same field on each run.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> across(-60, 60), ahead(30, 350), turn(0, 360);
    auto deer = engine.resources().loadTemplate("Npc/Deer");
    for (int i = 0; i < 60; ++i) {
      GameObject* go = engine.instantiate(*deer, Vec3(across(rng), 0, ahead(rng)), Quat(1, 0, 0, 0));
      go->transform().setLocalEulerAngles(Vec3(0, turn(rng), 0));
      HitZone::SetActive(*go, true);
    }
    // The animals were moved through their transforms and no engine step follows, so physics is
    // brought up to date here, before the first ray.
    engine.system<PhysicsWorld>().syncTransforms();
  }
};

void BM_ShotThroughAField(benchmark::State& state) {
  // Static, since the library may call this function several times to settle the iteration count;
  // the field is built once.
  static Field field;
  PhysicsWorld& physics = field.engine.system<PhysicsWorld>();
  const ShotPath::Params p = rifle();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> yaw(-0.15f, 0.15f);
  int hits = 0;
  for (auto _ : state) {
    // With z at 1, a yaw of 0.15 aims 52.5 units aside at 350 ahead, inside the 60 where animals
    // stand.
    const Vec3 sight = glm::normalize(Vec3(yaw(rng), -0.002f, 1));
    ShotPath path = ShotPath::Fly(Vec3(0, 1.2f, 0), ShotPath::ZeroedBore(sight, 100, p), p);
    hits += path.FirstZoneHit(physics).has_value();
  }
  // Hits divided by iterations: 0 is no hit, 1 a hit with every shot.
  state.counters["hit share"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShotThroughAField)->Unit(benchmark::kMicrosecond);

}  // namespace
