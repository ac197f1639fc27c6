#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/QuadWriter.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/RectTransform.h"

namespace ws {

UiSystem::UiSystem(Engine& engine) : engine_(engine), fonts_(engine.settings()) {
  FontLibrary::declareSettings(engine.settings());
  // The renderer may not exist yet; inputStep and renderStep repeat the call until it is found.
  registerOverlay();
}

// Set before the members are destroyed, so a callback arriving during teardown draws nothing;
// later the weak pointer no longer locks.
UiSystem::~UiSystem() { *alive_ = false; }

void UiSystem::setScreenSize(Vec2 size) {
  // A size such as 0 by 600 is ignored and the last usable one stays.
  if (size.x > 0 && size.y > 0) screen_ = size;
}

void UiSystem::addCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> roots;
  collectRootCanvases(roots);
  return roots;
}

// A stable insertion sort by sorting order, in place: there are only a few canvases, and the
// list is kept from frame to frame, so laying out allocates nothing.
void UiSystem::collectRootCanvases(std::vector<Canvas*>& roots) const {
  roots.clear();
  for (Canvas* c : canvases_) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    roots.push_back(c);
    for (size_t i = roots.size() - 1; i > 0 && roots[i]->sortingOrder < roots[i - 1]->sortingOrder; --i)
      std::swap(roots[i], roots[i - 1]);
  }
}

const UiFrame& UiSystem::layout() {
  collectRootCanvases(roots_);
  frame_.build(roots_, screen_, kinds_);
  return frame_;
}

// Runs after the renderer's step: when it drew, the interface was laid out for that; headless
// frames lay it out here so positions stay current for the game.
void UiSystem::renderStep() {
  registerOverlay();
  if (auto* render = engine_.findSystem<RenderSystem>()) setScreenSize(Vec2(render->width(), render->height()));
  if (!laidOutForDrawing_) layout();
}

bool UiSystem::screenToLocal(const GameObject& go, Vec2 screenPoint, Vec2& local) const {
  return frame_.screenToLocal(go, screenPoint, local);
}

void UiSystem::buildOverlay(OverlayList& out, int screenWidth, int screenHeight) {
  setScreenSize(Vec2(screenWidth, screenHeight));
  layout();
  laidOutForDrawing_ = true;
  atlas_.beginFrame();
  QuadWriter writer(out, atlas_, fonts_, static_cast<float>(screenHeight));
  const auto& nodes = frame_.nodes();
  for (const UiFrame::DrawnGraphic& d : frame_.graphics()) {
    const UiFrame::Node& n = nodes[d.node];
    if (n.alpha <= 0 || !n.drawsGraphic || !n.rect) continue;
    writer.setElement(n.toScreen, n.clip, n.alpha);
    d.graphic->draw(writer, n.rect->laidOutRect());
  }
  writer.finishGlyphs();
}

// The renderer draws the interface over the cameras once it exists.
void UiSystem::registerOverlay() {
  if (overlayRegistered_) return;
  auto* render = engine_.findSystem<RenderSystem>();
  if (!render) return;
  std::weak_ptr<bool> alive = alive_;
  render->addOverlaySource(0, [this, alive](OverlayList& out, int w, int h) {
    if (auto a = alive.lock(); a && *a) buildOverlay(out, w, h);
  });
  overlayRegistered_ = true;
}

}  // namespace ws
