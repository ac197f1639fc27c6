// Pointer events over a canvas of 500 elements: 100 panels of a background, an icon, a label
// and a button each, laid out in a grid; the pointer sweeps across it pressing and releasing.
#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"
#include "platform/setup/PlatformSetup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace ws;

GameObject* element(Engine& engine, GameObject* parent, const std::string& name, Vec2 size) {
  GameObject* go = engine.createObject(name, &parent->transform());
  RectTransform::of(*go).sizeDelta = size;
  return go;
}

// 1 canvas + 1 grid + 100 x (panel, icon, label, button) = 402 objects, 500 components that
// draw or take events.
GameObject* buildCanvas(Engine& engine) {
  GameObject* canvas = engine.createObject("Canvas");
  RectTransform::of(*canvas);
  canvas->addComponent<Canvas>();
  GameObject* grid = element(engine, canvas, "Grid", Vec2(1800, 1000));
  auto* layout = grid->addComponent<GridLayoutGroup>();
  // Ten cells and nine gaps take 10 x 170 + 9 x 10 = 1790 of the grid's 1800 across, and 10 x 90 +
  // 9 x 10 = 990 of its 1000 down, so the 100 panels have room as ten by ten.
  layout->cellSize = Vec2(170, 90);
  layout->spacing = Vec2(10);
  for (int i = 0; i < 100; ++i) {
    GameObject* panel = element(engine, grid, "Panel" + std::to_string(i), Vec2(170, 90));
    panel->addComponent<Image>();
    GameObject* icon = element(engine, panel, "Icon", Vec2(40));
    // Icon and label are no ray cast targets, which leaves the panel's background and the button's
    // image to be hit.
    icon->addComponent<Image>()->raycastTarget = false;
    GameObject* label = element(engine, panel, "Label", Vec2(120, 40));
    auto* text = label->addComponent<Text>();
    text->text = "Level " + std::to_string(i + 1);
    text->raycastTarget = false;
    GameObject* button = element(engine, panel, "Buy", Vec2(60, 30));
    button->addComponent<Image>();
    button->addComponent<Button>()->onClick.addListener([] {});
  }
  return canvas;
}

// The position depends on the frame number alone, so runs repeat. Frame 50 gives x = 60 + 1850 %
// 1800 = 110 and y = 40 + 2650 % 1000 = 690, with the pointer up since 50 % 4 is 2. x stays within
// 60 to 1859 and y within 40 to 1039.
UiPointer sweep(int frame) {
  UiPointer p;
  p.position = Vec2(60 + static_cast<float>((frame * 37) % 1800), 40 + static_cast<float>((frame * 53) % 1000));
  p.down = frame % 4 < 2;  // press for two frames, release for two
  return p;
}

void BM_PointerDispatch500(benchmark::State& state) {
  Engine engine;
  PlatformSetup::startSystems(engine);
  buildCanvas(engine);
  auto& events = engine.system<UiEventSystem>();
  // One whole step before the timing keeps the first frame's work out of the figure.
  engine.step(1.0f / 60);
  int frame = 0;
  for (auto _ : state) events.process({sweep(frame++)});
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointerDispatch500)->Unit(benchmark::kMicrosecond);

void BM_Layout500(benchmark::State& state) {
  Engine engine;
  PlatformSetup::startSystems(engine);
  buildCanvas(engine);
  auto& ui = engine.system<UiSystem>();
  // The first layout is left untimed; the loop then repeats it on a canvas that nobody changes.
  ui.layout();
  for (auto _ : state) benchmark::DoNotOptimize(ui.layout().nodes().size());
}
BENCHMARK(BM_Layout500)->Unit(benchmark::kMicrosecond);

void BM_Raycast500(benchmark::State& state) {
  Engine engine;
  PlatformSetup::startSystems(engine);
  buildCanvas(engine);
  // Laid out once and held by reference, so the loop times the ray cast alone.
  const UiFrame& frame = engine.system<UiSystem>().layout();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(frame.raycast(sweep(i++).position));
}
BENCHMARK(BM_Raycast500)->Unit(benchmark::kMicrosecond);

void BM_Overlay500(benchmark::State& state) {
  Engine engine;
  PlatformSetup::startSystems(engine);
  buildCanvas(engine);
  auto& ui = engine.system<UiSystem>();
  OverlayList quads;
  // An untimed first build, so that work done only once is not counted.
  ui.buildOverlay(quads, 1920, 1080);
  for (auto _ : state) {
    // Emptied on each pass, so the quad counter below tells the size of one overlay and not a sum
    // over the iterations.
    quads.clear();
    ui.buildOverlay(quads, 1920, 1080);
  }
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_Overlay500)->Unit(benchmark::kMicrosecond);

}  // namespace
