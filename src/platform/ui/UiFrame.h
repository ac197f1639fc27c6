#pragma once
// The interface as laid out for one frame: every active element of every root canvas in drawing
// order (canvases by sorting order, then parents before children and earlier siblings first),
// each with its matrix to the screen, the clip of the masks above it and the alpha and raycast
// blocking of its canvas groups. Built by UiSystem::layout(); pointers into it are valid until
// the next layout.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/UiRect.h"

namespace ws {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class UiComponentKinds;

class UiFrame {
 public:
  struct Node {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Mat4 toScreen{1};  // own space to screen pixels, y up
    UiRect clip;       // from the masks above (screen pixels, y up)
    float alpha = 1;
    bool blocksRaycasts = true;
    bool drawsGraphic = true;  // false for a mask that hides its own graphic
    int canvas = 0;            // index of its root canvas in drawing order
  };
  struct DrawnGraphic {
    Graphic* graphic;
    int node;
  };

  void build(const std::vector<Canvas*>& canvases, Vec2 screen, UiComponentKinds& kinds);

  Vec2 screen() const { return screen_; }
  const std::vector<Node>& nodes() const { return nodes_; }
  const std::vector<DrawnGraphic>& graphics() const { return graphics_; }
  const Node* nodeOf(const GameObject& go) const;

  // The topmost element catching the pointer at a screen point (y up), or nullptr.
  GameObject* raycast(Vec2 screenPoint) const;
  // Every element catching it there, topmost first.
  std::vector<GameObject*> raycastAll(Vec2 screenPoint) const;
  // A screen point in an element's own space; false when the element is not laid out.
  bool screenToLocal(const GameObject& go, Vec2 screenPoint, Vec2& local) const;

 private:
  struct Inherited {
    Mat4 toScreen;
    UiRect clip;
    float alpha;
    bool blocks;
    bool interactable;
  };
  void visit(GameObject& go, RectTransform* rect, const Inherited& from, int canvas);
  void layoutInactive(GameObject& go, const UiRect& parentRect);
  // The element's rectangle (its first, as getComponent finds it), through the kinds table.
  RectTransform* rectOf(const GameObject& go) const;
  bool hits(const DrawnGraphic& g, Vec2 screenPoint) const;

  UiComponentKinds* kinds_ = nullptr;
  size_t lastNodeCount_ = 0;
  Vec2 screen_{0};
  std::vector<Node> nodes_;
  std::vector<DrawnGraphic> graphics_;
  // Each element's node, stamped with the layout that placed it: entries are overwritten, not
  // cleared and made again, so a steady frame's layout allocates nothing.
  struct Slot {
    int node = -1;
    uint64_t build = 0;
  };
  std::unordered_map<const GameObject*, Slot> index_;
  uint64_t builds_ = 0;
};

}  // namespace ws
