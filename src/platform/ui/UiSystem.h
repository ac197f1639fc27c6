#pragma once
// The interface of one engine: its canvases, fonts and glyph atlas, the calls content may bind,
// and the layout of every frame. Layout runs after all updates (so game code reads current
// positions next frame) and again when the event system needs it; the renderer asks for the
// frame's overlay quads through the source registered with it.
#include <memory>
#include <vector>

#include "platform/render/OverlayQuad.h"
#include "platform/scene/EngineSystem.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiComponentKinds.h"
#include "platform/ui/UiFrame.h"

namespace ws {

class Engine;
class Canvas;
class GameObject;

class UiSystem : public EngineSystem {
 public:
  static constexpr Vec2 kDefaultScreen{1920, 1080};

  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  int order() const override { return -50; }  // after the renderer has drawn (it lays out itself)
  void inputStep() override { registerOverlay(); }
  void renderStep() override;
  void endOfFrame() override { laidOutForDrawing_ = false; }

  // The size the interface is laid out for: the window's, once something is rendered.
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 size);

  // Lays every root canvas out now and returns the result.
  const UiFrame& layout();
  const UiFrame& frame() const { return frame_; }
  // The quads of the whole interface for a screen of the given size, in drawing order.
  void buildOverlay(OverlayList& out, int screenWidth, int screenHeight);

  // A screen point (y up) in an element's own space, from the latest layout.
  bool screenToLocal(const GameObject& go, Vec2 screenPoint, Vec2& local) const;

  FontLibrary& fonts() { return fonts_; }
  GlyphAtlas& atlas() { return atlas_; }
  UiActions& actions() { return actions_; }

  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);
  // Enabled root canvases in drawing order.
  std::vector<Canvas*> rootCanvases() const;
  // The same into `roots`, whose memory is kept for the next time.
  void collectRootCanvases(std::vector<Canvas*>& roots) const;

 private:
  void registerOverlay();

  Engine& engine_;
  Vec2 screen_ = kDefaultScreen;
  std::vector<Canvas*> canvases_;  // enabled canvases, in the order they were enabled
  UiFrame frame_;
  std::vector<Canvas*> roots_;  // this frame's root canvases, in drawing order
  FontLibrary fonts_;
  GlyphAtlas atlas_;
  UiActions actions_;
  UiComponentKinds kinds_;
  bool overlayRegistered_ = false;
  bool laidOutForDrawing_ = false;
  // Lets the renderer's copy of the overlay source know this system is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ws
