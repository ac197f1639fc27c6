// The hunt's heads-up display in a headless frame: the hunt canvas from content with its bullet
// row, after the ready-go banner, while the score changes every frame (the score line and bar
// are redrawn), a damage number rises and kill tips slide. And the interface's quads for a
// 2400 x 1080 screen built from that canvas.
#include <benchmark/benchmark.h>

#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "app/GameSetup.h"
#include "core/GameTables.h"
#include "core/NPC.h"
#include "core/SaveManager.h"
#include "platform/render/OverlayQuad.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/UiSystem.h"
#include "ui/ingame/GameUI.h"
#include "weapons/WeaponBasic.h"

namespace {

using namespace ws;

struct Hunt {
  Engine engine;
  GameUI* hud = nullptr;
  GameManager* gm = nullptr;
  NPC deer;

  Hunt() {
    EventCenter::Clear();
    GameOptions options;
    options.dataDir = "/tmp/wildscope-bench-ingame";
    options.settingsFile = "-";
    options.deterministic = true;
    GameSetup::prepare(engine, options);
    GameTables::Create();
    engine.system<UiSystem>();
    gm = GameManager::Get();
    SaveManager::Get()->PlayerInfo.Hit = true;
    auto* weapon = engine.createObject("Rig")->addComponent<WeaponBasic>();
    weapon->setEnabled(false);
    weapon->ammo = weapon->currentAmmo = 8;
    gm->WeaponBasic = weapon;
    gm->LevelmaxScore = 1000000;
    GameObject* canvas = engine.instantiate(*engine.resources().loadTemplate("Ui/HuntCanvas"));
    hud = canvas->getComponent<GameUI>();
    deer = *GameTables::FindNpc(1);
    for (int i = 0; i < 180; ++i) engine.step(1.0f / 60);
  }
  ~Hunt() {
    EventCenter::Clear();
    GameTables::Clear();
  }
};

void BM_HudFrameWithScoreChanges(benchmark::State& state) {
  Hunt hunt;
  int frame = 0;
  for (auto _ : state) {
    hunt.gm->Score(hunt.gm->score + 7);
    if (frame % 30 == 0) hunt.hud->ShowDamageText(35.5f, nullptr);
    if (frame % 90 == 0) hunt.hud->ShowTip(0, hunt.deer);
    hunt.engine.step(1.0f / 60);
    ++frame;
  }
}
BENCHMARK(BM_HudFrameWithScoreChanges)->Unit(benchmark::kMicrosecond);

void BM_HudOverlayQuads2400x1080(benchmark::State& state) {
  Hunt hunt;
  UiSystem& ui = hunt.engine.system<UiSystem>();
  OverlayList quads;
  int score = 0;
  for (auto _ : state) {
    hunt.gm->Score(score += 3);
    quads.clear();
    ui.buildOverlay(quads, 2400, 1080);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_HudOverlayQuads2400x1080)->Unit(benchmark::kMicrosecond);

}  // namespace
