#pragma once
// A headless engine with the interface systems, helpers that build canvases and elements in
// code, and a pointer driven frame by frame like a finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "EngineWith.h"
#include "platform/render/RenderSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/TweenSystem.h"

namespace ws::test {

// Writes every pointer event it takes as "<object>:<event>".
class EventLog : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string>* log = nullptr;
  bool hover = false;  // enter and exit are written only when set
  void onPointerEnter(PointerEventData&) override {
    if (hover) note("enter");
  }
  void onPointerExit(PointerEventData&) override {
    if (hover) note("exit");
  }
  void onPointerDown(PointerEventData&) override { note("down"); }
  void onPointerUp(PointerEventData&) override { note("up"); }
  void onPointerClick(PointerEventData&) override { note("click"); }
  void onBeginDrag(PointerEventData&) override { note("begin"); }
  void onDrag(PointerEventData&) override { note("drag"); }
  void onEndDrag(PointerEventData&) override { note("end"); }

 private:
  void note(const char* what) {
    if (log) log->push_back(gameObject().name() + ":" + what);
  }
};

struct UiFixture : ::testing::Test {
  EngineWith<InputSystem, UiSystem, UiEventSystem, TweenSystem> engine;
  UiSystem& ui = engine.system<UiSystem>();
  UiEventSystem& events = engine.system<UiEventSystem>();
  std::vector<std::string> log;

  UiFixture() { registerUiComponents(engine.registry()); }

  GameObject* canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = engine.createObject(name);
    RectTransform::of(*go);
    go->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
  }
  // An element centred on `position` (canvas units from the parent's centre).
  GameObject* element(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* go = engine.createObject(name, &parent->transform());
    RectTransform& rt = RectTransform::of(*go);
    rt.sizeDelta = size;
    rt.setAnchoredPosition(position);
    return go;
  }
  GameObject* image(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject* go = element(parent, name, position, size);
    go->addComponent<Image>();
    return go;
  }
  EventLog* listen(GameObject* go, bool hover = false) {
    auto* l = go->addComponent<EventLog>();
    l->log = &log;
    l->hover = hover;
    return l;
  }

  void frame() { engine.step(1.0f / 60.0f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // The pointer in canvas-centred coordinates of a 1920 x 1080 screen (screen = position + centre).
  static Vec2 screen(Vec2 canvasPoint) { return canvasPoint + Vec2(960, 540); }
  void pointer(Vec2 canvasPoint, bool down) {
    UiPointer p;
    p.position = screen(canvasPoint);
    p.down = down;
    p.hovers = false;
    events.feedPointer(p);
    frame();
  }
  void tap(Vec2 at) {
    pointer(at, true);
    pointer(at, false);
  }
  // Press at `from`, move to `to` in `steps` frames, release there.
  void drag(Vec2 from, Vec2 to, int steps) {
    pointer(from, true);
    for (int i = 1; i <= steps; ++i) pointer(from + (to - from) * (static_cast<float>(i) / steps), true);
    pointer(to, false);
  }
  std::vector<std::string> take() {
    auto out = log;
    log.clear();
    return out;
  }
};

}  // namespace ws::test
