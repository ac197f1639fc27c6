// A bullet-camera shot from the press to the kill: the finger presses on an animal 30 units
// away, holds the scope up for a quarter of a second, lifts; the bullet flies in frozen time,
// strikes, and the kill is booked. Headless at a fixed step. Reported per shot: the frames it
// takes, and the heap allocations and bytes of the whole sequence; beside it an idle frame of
// the same hunt for comparison.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "app/GameSetup.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "hunt/AINPC.h"
#include "hunt/HuntComponents.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "weapons/FpsController.h"
#include "weapons/Inspect.h"
#include "weapons/WeaponBasic.h"
#include "weapons/WeaponsComponents.h"

namespace {

std::atomic<long long> allocations{0};
std::atomic<long long> allocatedBytes{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  allocatedBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace ws;

constexpr float kDt = 1.0f / 60.0f;

struct Range {
  std::unique_ptr<Engine> engine;
  GameManager* gm = nullptr;
  WeaponBasic* weapon = nullptr;
  AINPC* animal = nullptr;

  Range() {
    Log::setLevel("error");
    EventCenter::Clear();
    engine = std::make_unique<Engine>();
    GameOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / "wildscope-bench-weapons").string();
    options.settingsFile = "-";
    options.deterministic = true;
    GameSetup::prepare(*engine, options);
    if (!engine->registry().find("AINPC")) registerHuntComponents(engine->registry());
    if (!engine->registry().find("WeaponBasic")) registerWeaponsComponents(engine->registry());
    GameTables::Create();
    engine->system<InputSystem>().setReadDesktop(false);
    engine->system<UiSystem>();
    engine->system<UiEventSystem>();
    engine->system<PhysicsWorld>();
    gm = GameManager::Get();
    SaveManager::Get()->PlayerInfo.attributeDamage_Lv = 1;
    GameObject* ground = engine->createObject("Ground");
    ground->transform().setPosition(Vec3(0, -0.5f, 0));
    ground->addComponent<BoxCollider>()->size = Vec3(400, 1, 400);

    GameObject* rig = engine->instantiate(*engine->resources().loadTemplate("Weapons/1000"));
    weapon = rig->getComponentInChildren<WeaponBasic>(true);
    auto* fps = rig->getComponent<FpsController>();
    weapon->Gun = GameTables::FindGun(1000);
    weapon->Info();
    gm->Gun = weapon->Gun;
    gm->WeaponBasic = weapon;
    fps->m_start();
    gm->Player_Canvas = fps->playerCanvas.get();
    gm->fpsController = fps;
    gm->Inspect = rig->getComponent<Inspect>();
    steps(1);
    gm->ClearData();
    gm->LevelmaxScore = 1000000;
    gm->PlayGame();
    steps(200);
  }
  ~Range() {
    engine.reset();
    EventCenter::Clear();
    GameTables::Clear();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine->step(kDt);
  }
  // A fresh animal that one bullet kills, 30 units ahead of the crosshair; a full magazine.
  void placeAnimal() {
    const Vec3 eye = weapon->gameObject().getComponentInChildren<Camera>(true)->transform().position();
    GameObject* go = engine->createObject("Deer");
    go->setTag("Npc");
    go->setLayer(8);
    go->transform().setPosition(eye + Vec3(0, 0, 30.8f));
    go->addComponent<BoxCollider>()->size = Vec3(1, 1.2f, 1.6f);
    animal = go->addComponent<AINPC>();
    animal->currHP = 30;
    weapon->currentAmmo = weapon->ammo;
    steps(2);
  }
  // Press, hold, lift, fly, strike: the frames until the kill.
  int shoot() {
    engine->system<InputSystem>().scripted().press(Vec2(640, 360)).wait(15).release();
    int frames = 0;
    while (animal->currHP > 0 && frames < 2000) {
      engine->step(kDt);
      ++frames;
    }
    return frames;
  }
};

void BM_BulletCameraShotToKill(benchmark::State& state) {
  Range range;
  long long frames = 0, allocs = 0, bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    range.placeAnimal();
    const long long a0 = allocations.load(), b0 = allocatedBytes.load();
    state.ResumeTiming();
    frames += range.shoot();
    state.PauseTiming();
    allocs += allocations.load() - a0;
    bytes += allocatedBytes.load() - b0;
    range.engine->destroy(&range.animal->gameObject());
    range.steps(90);  // the cool-down, the casing and the impact go
    state.ResumeTiming();
  }
  const double shots = static_cast<double>(state.iterations());
  state.counters["frames_per_shot"] = static_cast<double>(frames) / shots;
  state.counters["allocations_per_shot"] = static_cast<double>(allocs) / shots;
  state.counters["kbytes_per_shot"] = static_cast<double>(bytes) / shots / 1024.0;
  state.counters["allocations_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_BulletCameraShotToKill)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same rig and display with nobody touching the screen: what a frame costs without a shot.
void BM_IdleHuntFrame(benchmark::State& state) {
  Range range;
  const long long a0 = allocations.load();
  for (auto _ : state) range.engine->step(kDt);
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations.load() - a0) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleHuntFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
