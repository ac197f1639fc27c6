/*
 * Lays out the elements of the root canvases and answers pointer queries against the result.
 * build() sends each canvas through visit(), a depth-first walk that appends a node per visited
 * element and an entry per enabled graphic, so list order is drawing order. Matrix, clip, alpha
 * and the blocking flags come down the walk by value in Inherited, so one sibling cannot change
 * another's. The queries read the lists of the latest build, raycasts from the back, where the
 * topmost graphic is.
 */
#include "platform/ui/UiFrame.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiComponentKinds.h"

namespace ws {

namespace {

constexpr float kFar = 1e9f;

Mat4 localMatrix(const Transform& t) { return math::trs(t.localPosition(), t.localRotation(), t.localScale()); }

// Screen bounds of a rectangle of an element's space.
UiRect screenBounds(const Mat4& toScreen, const UiRect& r) {
  // All four corners are needed once the element is rotated: a square from (-1,-1) to (1,1) turned
  // by 45 degrees has bounds of about -1.41 to 1.41, while min and max alone would give a width of
  // zero.
  Vec2 corners[4] = {r.min, Vec2(r.min.x, r.max.y), r.max, Vec2(r.max.x, r.min.y)};
  UiRect out{Vec2(kFar), Vec2(-kFar)};
  for (Vec2 c : corners) {
    Vec2 p(toScreen * Vec4(c, 0, 1));
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

}  // namespace

void UiFrame::build(const std::vector<Canvas*>& canvases, Vec2 screen, UiComponentKinds& kinds) {
  kinds_ = &kinds;
  screen_ = screen;
  nodes_.clear();
  graphics_.clear();
  // Makes every slot of earlier builds stale at once, since nodeOf() accepts only the current
  // stamp.
  ++builds_;
  // Elements that went long ago leave stale entries behind; start afresh when they outnumber the rest.
  if (index_.size() > 2 * lastNodeCount_ + 64) index_.clear();
  nodes_.reserve(lastNodeCount_);
  index_.reserve(lastNodeCount_);
  int canvasIndex = 0;
  for (Canvas* canvas : canvases) {
    Inherited root{canvas->layoutRoot(screen), UiRect{Vec2(-kFar), Vec2(kFar)}, 1, true, true};
    visit(canvas->gameObject(), &RectTransform::of(canvas->gameObject()), root, canvasIndex++);
  }
  // The next build reserves by this count and clears the index above twice it plus 64: after 100
  // nodes, above 264 entries.
  lastNodeCount_ = nodes_.size();
}

void UiFrame::visit(GameObject& go, RectTransform* rect, const Inherited& from, int canvas) {
  Inherited own = from;
  bool clips = false, hidesGraphic = false;
  LayoutGroup* group = nullptr;
  // Taken before the node exists, because the graphics found below must already refer to it;
  // nothing else may be added to nodes_ until this element's own push.
  int nodeIndex = static_cast<int>(nodes_.size());
  bool hasSelectable = false;
  for (const auto& c : go.components()) {
    if (c->isDestroyPending() || !c->enabled()) continue;
    uint32_t kinds = kinds_->of(*c);
    if (!kinds) continue;
    if (kinds & UiComponentKinds::kCanvasGroup) {
      auto* g = static_cast<CanvasGroup*>(c.get());
      // Drops what came from above before this group's own values apply: under an alpha of 0.5, a
      // group of 0.8 gives 0.4, or 0.8 with the flag set.
      if (g->ignoreParentGroups) {
        own.alpha = 1;
        own.blocks = own.interactable = true;
      }
      own.alpha *= g->alpha;
      own.blocks = own.blocks && g->blocksRaycasts;
      own.interactable = own.interactable && g->interactable;
    }
    hasSelectable = hasSelectable || (kinds & UiComponentKinds::kSelectable);
    if (kinds & UiComponentKinds::kMask) {
      clips = true;
      hidesGraphic = !static_cast<Mask*>(c.get())->showMaskGraphic;
    }
    if (kinds & UiComponentKinds::kRectMask2D) clips = true;
    if ((kinds & UiComponentKinds::kLayoutGroup) && !group) group = static_cast<LayoutGroup*>(c.get());
    if (kinds & UiComponentKinds::kGraphic) graphics_.push_back({static_cast<Graphic*>(c.get()), nodeIndex});
  }
  // A second pass, because a canvas group may stand after the selectable among the components, and
  // own.interactable is final only when all have been read.
  if (hasSelectable)
    for (const auto& c : go.components())
      if (!c->isDestroyPending() && c->enabled() && (kinds_->of(*c) & UiComponentKinds::kSelectable))
        static_cast<Selectable*>(c.get())->refreshLook(own.interactable);

  UiRect r = rect ? rect->laidOutRect() : UiRect{};
  // Stored before the clip is narrowed below, so a mask cuts its children but not its own graphic.
  nodes_.push_back({&go, rect, own.toScreen, own.clip, own.alpha, own.blocks, !hidesGraphic, canvas});
  index_[&go] = Slot{nodeIndex, builds_};

  if (clips) own.clip = own.clip.intersect(screenBounds(own.toScreen, r));
  if (group) group->arrange(r);

  for (Transform* childT : go.transform().children()) {
    GameObject& child = childT->gameObject();
    if (!child.activeSelf()) {
      layoutInactive(child, r);
      continue;
    }
    RectTransform* childRect = nullptr;
    ContentSizeFitter* fitter = nullptr;
    for (const auto& c : child.components()) {
      if (c->isDestroyPending()) continue;
      uint32_t kinds = kinds_->of(*c);
      if ((kinds & UiComponentKinds::kRectTransform) && !childRect) childRect = static_cast<RectTransform*>(c.get());
      if ((kinds & UiComponentKinds::kContentSizeFitter) && c->enabled()) fitter = static_cast<ContentSizeFitter*>(c.get());
    }
    if (childRect) {
      // The fitter goes before applyLayout(), so the placement uses whatever size it sets.
      if (fitter) fitter->fit();
      childRect->applyLayout(r);
    }
    Inherited next = own;
    // Built after applyLayout() to include any move it makes. Under a parent at x 100 with scale
    // 2, a child at local x 10 lands at 120.
    next.toScreen = own.toScreen * localMatrix(childT->gameObject().transform());
    visit(child, childRect, next, canvas);
  }
}

// Inactive elements keep their placement current too, so copies made of them start in place.
// The parent's rectangle comes down the walk: looking it up again for every child cost more
// than laying the child out.
void UiFrame::layoutInactive(GameObject& go, const UiRect& parentRect) {
  RectTransform* rect = rectOf(go);
  // The descent ends at an element without a rectangle, as there is none to hand to its children.
  if (!rect) return;
  rect->applyLayout(parentRect);
  const UiRect own = rect->laidOutRect();
  for (Transform* child : go.transform().children()) layoutInactive(child->gameObject(), own);
}

RectTransform* UiFrame::rectOf(const GameObject& go) const {
  for (const auto& c : go.components())
    if (!c->isDestroyPending() && (kinds_->of(*c) & UiComponentKinds::kRectTransform))
      return static_cast<RectTransform*>(c.get());
  return nullptr;
}

// An entry with an older stamp belongs to an element the latest build did not visit, such as one
// now inactive, and counts as absent.
const UiFrame::Node* UiFrame::nodeOf(const GameObject& go) const {
  auto it = index_.find(&go);
  return it == index_.end() || it->second.build != builds_ ? nullptr : &nodes_[static_cast<size_t>(it->second.node)];
}

bool UiFrame::hits(const DrawnGraphic& g, Vec2 screenPoint) const {
  const Node& n = nodes_[g.node];
  if (!g.graphic->raycastTarget || !n.blocksRaycasts || !n.clip.contains(screenPoint)) return false;
  // An element squeezed flat (a closed panel at scale 0) covers nothing.
  const float area = n.toScreen[0][0] * n.toScreen[1][1] - n.toScreen[0][1] * n.toScreen[1][0];
  // This is the determinant of the matrix's x and y part, and the inverse below needs it to differ
  // from zero: scales of 0.5 and 0.5 give 0.25, a zero on either axis gives 0.
  if (std::abs(area) < 1e-9f) return false;
  Vec4 local = glm::inverse(n.toScreen) * Vec4(screenPoint, 0, 1);
  UiRect r = n.rect ? n.rect->laidOutRect() : UiRect{};
  return g.graphic->hitTest(Vec2(local), r);
}

GameObject* UiFrame::raycast(Vec2 screenPoint) const {
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it)
    if (hits(*it, screenPoint)) return nodes_[it->node].object;
  return nullptr;
}

std::vector<GameObject*> UiFrame::raycastAll(Vec2 screenPoint) const {
  // The graphics of one element lie next to each other in the list, so comparing with the last
  // result is enough to name it once.
  std::vector<GameObject*> out;
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it)
    if (hits(*it, screenPoint) && (out.empty() || out.back() != nodes_[it->node].object))
      out.push_back(nodes_[it->node].object);
  return out;
}

// Leaves `local` untouched when it returns false.
bool UiFrame::screenToLocal(const GameObject& go, Vec2 screenPoint, Vec2& local) const {
  const Node* n = nodeOf(go);
  if (!n) return false;
  local = Vec2(glm::inverse(n->toScreen) * Vec4(screenPoint, 0, 1));
  return true;
}

}  // namespace ws
