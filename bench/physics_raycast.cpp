// 10,000 ray casts against 200 bodies: through PhysicsWorld::raycast and as a bare Bullet
// rayTest on the same world, in the same run. "Ratio" in the last benchmark is ours ÷ raw.
// The last one casts a hunt's few rays a frame with frames between them, where animals move
// and the world steps, so what bringing the world up to date costs a ray shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include <btBulletDynamicsCommon.h>

namespace {

using namespace ws;

constexpr int kBodies = 200;
constexpr int kRays = 10000;
constexpr float kLength = 120;
// Selects layer 8 alone, so the bodies on layer 0 must be filtered out by both ways of casting.
constexpr LayerMask kMask = layerBit(8);

// `direction` has to be of unit length: the raw path turns a hit fraction into a distance by
// multiplying by kLength, which matches `hit->distance` only then.
struct Ray {
  Vec3 origin, direction;
};

// Boxes and balls on bodies scattered over a 100 × 100 square, half of them on the animal layer,
// and rays from points over the square in random level directions.
struct Field {
  Engine engine;
  // Declared after `engine` because its initialiser calls into it, and members are initialised in
  // declaration order.
  PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
  std::vector<Ray> rays;

  Field() {
    // The fixed seed gives each benchmark that builds a Field the same bodies and rays. Adding,
    // removing or reordering draws from `rng` changes the whole layout and so the timings.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-50, 50), size(0.5f, 2), turn(0, 360);
    for (int i = 0; i < kBodies; ++i) {
      GameObject* go = engine.createObject("Body" + std::to_string(i));
      go->transform().setPosition({across(rng), 1, across(rng)});
      go->transform().setEulerAngles({0, turn(rng), 0});
      // Layer goes by i % 2 and shape by i % 3, so both layers get both shapes: body 3 is a ball
      // on layer 8, body 6 a ball on layer 0.
      go->setLayer(i % 2 ? 8 : 0);
      if (i % 3)
        go->addComponent<BoxCollider>()->size = Vec3(size(rng), size(rng), size(rng));
      else
        go->addComponent<SphereCollider>()->radius = size(rng) * 0.5f;
      // Kinematic bodies don't fall, so they stay at the height the level rays run at.
      go->addComponent<Rigidbody>()->isKinematic = true;
    }
    for (int i = 0; i < kRays; ++i) {
      float a = glm::radians(turn(rng));
      rays.push_back({{across(rng), 1, across(rng)}, {std::sin(a), 0, std::cos(a)}});
    }
    // One step before any timing keeps the first step's work on the new bodies out of the measured
    // loops.
    engine.step(0.02f);
  }

  // Casts every ray once and sums the hit distances; a miss adds nothing. The sum gives the caller
  // a result to consume, so the casts can't be optimised away.
  float ours() {
    float sum = 0;
    for (const Ray& r : rays)
      if (auto hit = physics.raycast(r.origin, r.direction, kLength, kMask)) sum += hit->distance;
    return sum;
  }

  // The same rays and mask as ours(), straight through Bullet. A hit fraction of 0.25 adds 0.25 *
  // 120 = 30, the same measure ours() sums.
  float raw() {
    btDiscreteDynamicsWorld& world = physics.bulletWorld();
    float sum = 0;
    for (const Ray& r : rays) {
      btVector3 from(r.origin.x, r.origin.y, r.origin.z);
      btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kLength;
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      // All group bits set, so a body's own mask doesn't turn the ray away and the choice rests on
      // kMask below.
      cb.m_collisionFilterGroup = -1;
      cb.m_collisionFilterMask = static_cast<int>(kMask);
      world.rayTest(from, to, cb);
      if (cb.hasHit()) {
        // Keeps the hit normal as a used result, though only the distance enters the sum.
        benchmark::DoNotOptimize(cb.m_hitNormalWorld);
        sum += cb.m_closestHitFraction * kLength;
      }
    }
    return sum;
  }
};

void BM_RaycastsThroughPhysicsWorld(benchmark::State& state) {
  Field field;
  for (auto _ : state) benchmark::DoNotOptimize(field.ours());
  // Each iteration casts the full set, so the reported items per second are rays per second.
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastsThroughPhysicsWorld)->Unit(benchmark::kMillisecond);

void BM_RaycastsAsRawBulletRayTest(benchmark::State& state) {
  Field field;
  for (auto _ : state) benchmark::DoNotOptimize(field.raw());
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastsAsRawBulletRayTest)->Unit(benchmark::kMillisecond);

// Both, interleaved, so the ratio compares runs under the same conditions.
void BM_RaycastOverheadRatio(benchmark::State& state) {
  Field field;
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, raw{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(field.ours());
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(field.raw());
    auto t2 = Clock::now();
    ours += t1 - t0;
    raw += t2 - t1;
  }
  // Rays cast by each path over the whole run: 50 iterations make 500,000.
  const double n = static_cast<double>(state.iterations()) * kRays;
  state.counters["ours_ns_per_ray"] = std::chrono::duration<double, std::nano>(ours).count() / n;
  state.counters["raw_ns_per_ray"] = std::chrono::duration<double, std::nano>(raw).count() / n;
  // A ratio of 1.2 means our path took 20% longer than Bullet's; both sides cast equally many
  // rays, so the totals divide directly.
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(raw).count();
}
BENCHMARK(BM_RaycastOverheadRatio)->Unit(benchmark::kMillisecond);

// A ground's worth of props (700 static boxes, as the forest's trees) and 22 animals that move
// every frame; each frame steps the engine, then casts a few aim rays both ways.
struct HuntField {
  static constexpr int kProps = 700;
  static constexpr int kAnimals = 22;
  static constexpr int kRaysAFrame = 4;
  Engine engine;
  PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
  std::vector<Transform*> animals;
  std::vector<Ray> rays;
  int frame = 0;

  HuntField() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-50, 50), turn(0, 360);
    for (int i = 0; i < kProps; ++i) {
      GameObject* go = engine.createObject("Tree" + std::to_string(i));
      go->transform().setPosition({across(rng), 2, across(rng)});
      go->addComponent<BoxCollider>()->size = Vec3(0.6f, 4, 0.6f);
    }
    for (int i = 0; i < kAnimals; ++i) {
      GameObject* go = engine.createObject("Animal" + std::to_string(i));
      go->transform().setPosition({across(rng), 1, across(rng)});
      go->setLayer(8);
      go->addComponent<BoxCollider>()->size = Vec3(0.8f, 1.2f, 1.6f);
      go->addComponent<Rigidbody>()->isKinematic = true;
      animals.push_back(&go->transform());
    }
    // 256 rays at 4 a frame last 64 frames before the same ones come round again.
    for (int i = 0; i < 256; ++i) {
      float a = glm::radians(turn(rng));
      rays.push_back({{across(rng), 1, across(rng)}, {std::sin(a), 0, std::cos(a)}});
    }
    engine.step(1.0f / 60);
  }

  // Moves the animals before the step, so every timed batch of rays meets a world that has just
  // changed. The z shift runs from -0.03 to 0.03 and cancels out over seven frames, while x gains
  // 0.02 each frame.
  void nextFrame() {
    ++frame;
    for (Transform* a : animals) a->translate(Vec3(0.02f, 0, 0.01f * static_cast<float>(frame % 7 - 3)), true);
    engine.step(1.0f / 60);
  }
  // Expects `i` below kRaysAFrame, or frames would share rays. Frame 1 reads rays 4 to 7, frame 63
  // reads 252 to 255, and frame 64 wraps to 0 to 3.
  const Ray& ray(int i) const { return rays[static_cast<size_t>(frame * kRaysAFrame + i) % rays.size()]; }
};

void BM_RaycastsBetweenFrames(benchmark::State& state) {
  HuntField field;
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, raw{};
  for (auto _ : state) {
    // Runs before t0, so the step counts in the benchmark's own time per iteration but not in the
    // counters below.
    field.nextFrame();
    auto t0 = Clock::now();
    float sum = 0;
    // Our casts go first after the step, so any catching up the first query sets off is charged to
    // them and not to the raw loop.
    for (int i = 0; i < HuntField::kRaysAFrame; ++i) {
      const Ray& r = field.ray(i);
      if (auto hit = field.physics.raycast(r.origin, r.direction, kLength, kAllLayers)) sum += hit->distance;
    }
    auto t1 = Clock::now();
    btDiscreteDynamicsWorld& world = field.physics.bulletWorld();
    for (int i = 0; i < HuntField::kRaysAFrame; ++i) {
      const Ray& r = field.ray(i);
      btVector3 from(r.origin.x, r.origin.y, r.origin.z);
      btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kLength;
      // The callback keeps Bullet's default mask, which accepts every group, to go with kAllLayers
      // above; the trees are candidates here as well as the animals.
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      world.rayTest(from, to, cb);
      if (cb.hasHit()) sum += cb.m_closestHitFraction * kLength;
    }
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(sum);
    ours += t1 - t0;
    raw += t2 - t1;
  }
  // These counters are microseconds for a frame's four rays together, not for one ray.
  const double frames = static_cast<double>(state.iterations());
  state.counters["ours_us_a_frame"] = std::chrono::duration<double, std::micro>(ours).count() / frames;
  state.counters["raw_us_a_frame"] = std::chrono::duration<double, std::micro>(raw).count() / frames;
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(raw).count();
}
BENCHMARK(BM_RaycastsBetweenFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
