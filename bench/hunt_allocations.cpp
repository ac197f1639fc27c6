// Heap allocations in a steady hunt frame: level 100 at profile level 100 (22 animals), the
// starting rifle's scope held up, 600 frames counted after the first second of the hunt. This
// program counts every malloc, calloc, realloc and aligned allocation of the process (the game's,
// the standard library's and the physics and navigation libraries') by standing in for them
// over the C library's own. The goal is none a frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include <filesystem>
#include <system_error>

#include "app/DemoHunter.h"
#include "app/RunSession.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"
#include "weapons/WeaponBasic.h"

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {

// While a measurement runs, every allocation adds one. The counter is this program's own: the
// replaced allocator has nowhere else to report to.
struct AllocationCount {
  std::atomic<bool> counting{false};
  std::atomic<int64_t> calls{0};
  void add() {
    if (counting.load(std::memory_order_relaxed)) calls.fetch_add(1, std::memory_order_relaxed);
  }
};

AllocationCount& allocations() {
  static AllocationCount count;
  return count;
}

}  // namespace

extern "C" {
void* malloc(size_t n) {
  allocations().add();
  return __libc_malloc(n);
}
void* calloc(size_t count, size_t size) {
  allocations().add();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t n) {
  allocations().add();
  return __libc_realloc(p, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
  allocations().add();
  return __libc_memalign(alignment, n);
}
void* memalign(size_t alignment, size_t n) {
  allocations().add();
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
  allocations().add();
  void* p = __libc_memalign(alignment, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}

namespace {

using namespace ws;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFirstSecond = 60;
constexpr int kCountedFrames = 600;

// The game as the simulator plays it: the bot goes from the start screen into the hunt of
// `level` and hands over once the hunt has run a second; then the finger holds the scope up.
void BM_SteadyScopedHuntFrameAllocations(benchmark::State& state, int level) {
  Log::setLevel("error");
  const std::filesystem::path folder = RunSession::freshFolder("wildscope-bench-allocations-");
  {
    Engine engine;
    Replay::Start start;
    start.seed = 1;
    start.dt = kDt;
    start.clock = SimulatedClock::defaultStart();
    start.level = level;
    PlayerInfo profile;
    profile.Level = 100;
    start.profile = profile.ToJson();
    start.settings = Json::object();
    RunSession session(engine, folder, start, "headless");
    DemoHunter hunter(engine);
    hunter.chooseLevel(level);
    int huntFrames = 0;
    for (int frame = 0; frame < 20000 && huntFrames < kFirstSecond; ++frame) {
      hunter.beforeFrame();
      session.step(kDt);
      if (hunter.stage() == DemoHunter::Stage::Hunt) ++huntFrames;
    }
    ScriptedInput& input = engine.system<InputSystem>().scripted();
    input.clear();
    input.press(engine.system<UiSystem>().screenSize() * 0.5f);
    for (int i = 0; i < 30; ++i) session.step(kDt);
    WeaponBasic* weapon = GameManager::Get() ? GameManager::Get()->WeaponBasic.get() : nullptr;
    int64_t counted = 0;
    for (auto _ : state) {
      allocations().calls = 0;
      allocations().counting = true;
      for (int i = 0; i < kCountedFrames; ++i) session.step(kDt);
      allocations().counting = false;
      counted = allocations().calls;
    }
    state.counters["allocations"] = static_cast<double>(counted);
    state.counters["per_frame"] = static_cast<double>(counted) / kCountedFrames;
    state.counters["scoped"] = weapon && weapon->isAiming ? 1 : 0;
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK_CAPTURE(BM_SteadyScopedHuntFrameAllocations, level100, 100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
