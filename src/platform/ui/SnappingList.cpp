/*
 * Shows a long list through a few objects: entries near the view are kept active, and those that
 * leave it go into pools by template name, from which newListItem hands them out again. The scroll
 * state is one number, offset_; after it changes, applyOffset moves the content and refreshShown
 * fills or recycles entries to match. init comes first, since it supplies the count and the
 * provider. Each frame lateUpdate follows a drag, advances a snap, coasts or starts a snap, and
 * finishSnap reports where the list came to rest.
 */
#include "platform/ui/SnappingList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ws {

namespace {

// The slowest a snap moves (canvas units per second), so it never crawls at the end.
constexpr float kMinSnapSpeed = 60;

float rubber(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

void SnappingList::init(int itemCount, Provider provider) {
  recycleAll();
  findTemplates();
  provider_ = std::move(provider);
  count_ = std::max(0, itemCount);
  gaps_.clear();
  // The old scroll position survives a new init as far as the new length allows. Clearing settled_
  // below makes lateUpdate snap to the nearest entry afterwards.
  offset_ = math::clamp(offset_, 0, maxOffset());
  velocity_ = 0;
  snapping_ = false;
  settled_ = false;
  applyOffset();
  refreshShown();
}

void SnappingList::findTemplates() {
  // Templates are collected once only. Later the content also holds the entries made from them,
  // which would otherwise be taken for templates and switched off.
  if (!templates_.empty()) return;
  RectTransform* c = content.get();
  if (!c) {
    logError("snapping list {} has no content to hold its entries", gameObject().name());
    return;
  }
  for (Transform* child : c->transform().children()) {
    GameObject& t = child->gameObject();
    templates_[t.name()] = Ref<GameObject>(&t);
    t.setActive(false);
  }
}

GameObject* SnappingList::newListItem(const std::string& templateName) {
  auto& pool = pool_[templateName];
  while (!pool.empty()) {
    GameObject* reused = pool.back().get();
    pool.pop_back();
    // A pooled object may be gone by now; such references are dropped and the next one is tried.
    if (!reused) continue;
    // A reused entry still holds what it showed for its earlier index, so the provider has to set
    // everything that varies.
    reused->setActive(true);
    return reused;
  }
  auto it = templates_.find(templateName);
  GameObject* tpl = it == templates_.end() ? nullptr : it->second.get();
  if (!tpl || !content) {
    logError("snapping list {} has no entry template named \"{}\"", gameObject().name(), templateName);
    return nullptr;
  }
  GameObject* made = engine().instantiate(*tpl, &content->transform());
  // Remembered so that recycle can return the object to the pool of its own template.
  origin_[made] = templateName;
  made->setActive(true);
  return made;
}

float SnappingList::entrySize() const {
  if (itemSize > 0) return itemSize;
  // Without a set size, the first template still alive decides, with at least 1 so that entries
  // always have some length.
  for (auto& [name, tpl] : templates_)
    if (GameObject* t = tpl.get()) return std::max(1.0f, RectTransform::of(*t).sizeDelta[vertical ? 1 : 0]);
  return 100;
}

float SnappingList::viewLength() const {
  return RectTransform::of(gameObject()).rect().size()[vertical ? 1 : 0];
}

float SnappingList::contentLength() const {
  if (count_ == 0) return paddingStart + paddingEnd;
  // There is one gap fewer than entries: three of 100 with spacing 10 and padding 5 at both ends
  // give 330.
  return paddingStart + static_cast<float>(count_) * entrySize() + static_cast<float>(count_ - 1) * itemSpacing +
         paddingEnd;
}

float SnappingList::maxOffset() const { return std::max(0.0f, contentLength() - viewLength()); }

float SnappingList::offsetToCenter(int index) const {
  // Puts the entry's middle at the snapCenter fraction of the view. An entry starting at 500, 100
  // long, in a view of 300 with snapCenter 0.5 wants offset 400. The clamp means entries near the
  // ends may stop short of the centre.
  float wanted = entryStart(index) + entrySize() * 0.5f - snapCenter * viewLength();
  return math::clamp(wanted, 0, maxOffset());
}

int SnappingList::nearestIndex(float offset) const {
  if (count_ == 0) return -1;
  float centre = offset + snapCenter * viewLength();
  // Solves the same relation for the index: offset 400 puts the centre at 550, and with no padding
  // and a stride of 100 that gives entry 5.
  int i = static_cast<int>(std::lround((centre - paddingStart - entrySize() * 0.5f) / stride()));
  return std::clamp(i, 0, count_ - 1);
}

int SnappingList::currentSnapIndex() const { return nearestIndex(offset_); }

void SnappingList::moveToIndex(int index) {
  if (count_ == 0) return;
  index = std::clamp(index, 0, count_ - 1);
  // Aligns the entry's start with the start of the view, not its middle with the snap centre. As
  // settled_ is cleared, a snap to the nearest entry follows from lateUpdate.
  offset_ = math::clamp(entryStart(index), 0, maxOffset());
  velocity_ = 0;
  snapping_ = false;
  settled_ = false;
  applyOffset();
  refreshShown();
}

void SnappingList::finishSnapImmediately() {
  if (count_ == 0) return;
  // A running snap wins, then a target requested during a drag, then whichever entry is nearest.
  int target = snapping_ ? snapTarget_ : (pendingTarget_ >= 0 ? pendingTarget_ : nearestIndex(offset_));
  offset_ = offsetToCenter(target);
  finishSnap();
}

void SnappingList::snapToIndex(int index) {
  if (count_ == 0) return;
  index = std::clamp(index, 0, count_ - 1);
  if (dragging_) {
    // The finger keeps control for now; onEndDrag starts this snap, and a later request replaces
    // it.
    pendingTarget_ = index;
    return;
  }
  if (snapping_ && snapTarget_ == index) return;
  startSnap(index);
}

void SnappingList::startSnap(int index) {
  // Only sets the state; lateUpdate does the moving. The velocity is dropped so that no coasting
  // resumes after the snap.
  snapping_ = true;
  snapTarget_ = index;
  pendingTarget_ = -1;
  velocity_ = 0;
  settled_ = false;
}

void SnappingList::finishSnap() {
  snapping_ = false;
  settled_ = true;
  pendingTarget_ = -1;
  velocity_ = 0;
  // Set here because lateUpdate returns straight after finishSnap and skips its own update.
  previousOffset_ = offset_;
  applyOffset();
  refreshShown();
  // Must run before the entry is copied below, or listeners would receive an old distance.
  updateSnapDistances();
  int index = nearestIndex(offset_);
  // Stands in when the provider gave no object for this index: listeners still get the index, with
  // an empty object.
  SnappingListEntry entry{index, {}, 0};
  for (const SnappingListEntry& e : shown_)
    if (e.index == index) entry = e;
  onSnapFinished.invoke(entry);
}

bool SnappingList::pointerAlong(const PointerEventData& e, float& along) const {
  Vec2 local;
  if (!engine().system<UiSystem>().screenToLocal(gameObject(), e.position, local)) return false;
  // Dragging right or down shows the entries before: the offset shrinks.
  along = vertical ? local.y : -local.x;
  return true;
}

void SnappingList::onInitializePotentialDrag(PointerEventData&) { velocity_ = 0; }

void SnappingList::onBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::Button::Left || count_ == 0) return;
  // From the press, so the entries stay under the finger through the drag threshold.
  PointerEventData atPress = e;
  atPress.position = e.pressPosition;
  if (!pointerAlong(atPress, dragStartAlong_)) return;
  dragging_ = true;
  snapping_ = false;
  settled_ = false;
  pendingTarget_ = -1;
  dragStartOffset_ = offset_;
}

void SnappingList::onDrag(PointerEventData& e) {
  float along = 0;
  if (!dragging_ || !pointerAlong(e, along)) return;
  float raw = dragStartOffset_ + (along - dragStartAlong_);
  float inside = math::clamp(raw, 0, maxOffset());
  // Only the part beyond the ends is eased. With a maximum of 500, a view of 300 and a raw offset
  // of 600, the extra 100 shows as about 46, giving 546.
  offset_ = inside + rubber(raw - inside, viewLength());
  applyOffset();
  refreshShown();
}

void SnappingList::onEndDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::Button::Left) return;
  dragging_ = false;
  // A snap requested during the drag takes precedence over coasting. Without inertia the velocity
  // is dropped, so lateUpdate goes directly to the nearest entry.
  if (pendingTarget_ >= 0)
    startSnap(pendingTarget_);
  else if (!inertia)
    velocity_ = 0;
}

void SnappingList::coast(float dt) {
  velocity_ *= std::pow(decelerationRate, dt);
  offset_ += velocity_ * dt;
  // Reaching an end stops the coasting at once, which lets lateUpdate move on to the snap.
  if (offset_ < 0 || offset_ > maxOffset()) {
    offset_ = math::clamp(offset_, 0, maxOffset());
    velocity_ = 0;
  }
}

void SnappingList::stepFromWheel() {
  const InputSystem* input = engine().findSystem<InputSystem>();
  const UiSystem* ui = engine().findSystem<UiSystem>();
  if (!input || !ui || dragging_ || input->mouseScrollDelta().y == 0) return;
  bool over = false;
  // Climbs from the object hit through its parents, so the wheel also works over entries and
  // anything inside them.
  for (GameObject* hit = ui->frame().raycast(input->mousePosition()); hit && !over;
       hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr)
    over = hit == &gameObject();
  if (!over) return;
  // Counting from the target of a running snap lets quick wheel steps add up: while heading for 4,
  // another step goes to 5 even if the list is still near 2.
  const int from = snapping_ ? snapTarget_ : currentSnapIndex();
  const int to = std::clamp(from + (input->mouseScrollDelta().y < 0 ? 1 : -1), 0, count_ - 1);
  if (to != from) snapToIndex(to);
}

void SnappingList::lateUpdate() {
  if (count_ == 0) return;
  stepFromWheel();
  float dt = engine().time().unscaledDeltaTime();
  if (dragging_) {
    if (dt > 0) velocity_ = math::lerp(velocity_, (offset_ - previousOffset_) / dt, dt * 10);
  } else if (snapping_) {
    float target = offsetToCenter(snapTarget_);
    // Speed falls with the remaining distance, so the snap eases out, and the minimum ensures that
    // it arrives. With snapSpeed 10, 100 units away means 1000 units per second.
    float speed = std::max(std::abs(target - offset_) * snapSpeed, kMinSnapSpeed);
    offset_ = math::moveTowards(offset_, target, speed * dt);
    // Exact equality relies on moveTowards returning the target itself once a step covers the
    // rest.
    if (offset_ == target) {
      finishSnap();
      // finishSnap has already applied the offset, and its listeners may have started another
      // move.
      return;
    }
  } else if (inertia && std::abs(velocity_) > snapStartSpeed) {
    coast(dt);
  } else if (!settled_) {
    // settled_ stops a list at rest from snapping, and reporting it, over and over.
    startSnap(nearestIndex(offset_));
  }
  previousOffset_ = offset_;
  applyOffset();
  refreshShown();
}

void SnappingList::applyOffset() {
  RectTransform* c = content.get();
  if (!c) return;
  float length = contentLength();
  // The content hangs from the top, or the left when horizontal, with its pivot on that edge.
  // Scrolling forward therefore raises y in one case and lowers x in the other.
  if (vertical) {
    c->setAnchors(Vec2(0, 1), Vec2(1, 1));
    c->pivot = Vec2(0.5f, 1);
    c->sizeDelta = Vec2(0, length);
    c->setAnchoredPosition(Vec2(0, offset_));
  } else {
    c->setAnchors(Vec2(0, 0), Vec2(0, 1));
    c->pivot = Vec2(0, 0.5f);
    c->sizeDelta = Vec2(length, 0);
    c->setAnchoredPosition(Vec2(-offset_, 0));
  }
}

void SnappingList::place(GameObject& entry, int index) {
  RectTransform& rt = RectTransform::of(entry);
  float size = entrySize();
  int axis = vertical ? 1 : 0;
  rt.sizeDelta[axis] = size;
  Vec2 p = rt.anchoredPosition();
  if (vertical) {
    rt.setAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    // The anchored position refers to the pivot, and y grows upwards from the content's top. A
    // start of 200, a size of 100 and a pivot of 0.5 give -250.
    p.y = -(entryStart(index) + size * (1 - rt.pivot.y));
  } else {
    rt.setAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
    p.x = entryStart(index) + size * rt.pivot.x;
  }
  rt.setAnchoredPosition(p);
}

void SnappingList::recycle(GameObject& entry) {
  entry.setActive(false);
  auto it = origin_.find(&entry);
  pool_[it == origin_.end() ? std::string() : it->second].push_back(Ref<GameObject>(&entry));
}

void SnappingList::recycleAll() {
  for (SnappingListEntry& e : shown_)
    if (GameObject* go = e.object.get()) recycle(*go);
  shown_.clear();
}

void SnappingList::refreshShown() {
  if (count_ == 0 || !provider_) return;
  float s = stride();
  // One spare entry on each side is ready before it scrolls in. With no padding, a stride of 100,
  // an offset of 250 and a view of 300, entries 1 to 6 are kept.
  int first = std::max(0, static_cast<int>(std::floor((offset_ - paddingStart) / s)) - 1);
  int last = std::min(count_ - 1, static_cast<int>(std::floor((offset_ + viewLength() - paddingStart) / s)) + 1);

  std::vector<SnappingListEntry> kept;
  for (SnappingListEntry& e : shown_) {
    GameObject* go = e.object.get();
    if (!go) continue;
    // Entries that leave are recycled before new ones are requested, so the provider can reuse
    // them in the same pass.
    if (e.index < first || e.index > last)
      recycle(*go);
    else
      kept.push_back(e);
  }
  // gaps_ holds indices for which the provider returned nothing, so it is not asked again every
  // frame. Forgetting those out of range gives them another chance when they scroll back.
  for (auto it = gaps_.begin(); it != gaps_.end();) it = (*it < first || *it > last) ? gaps_.erase(it) : std::next(it);

  for (int i = first; i <= last; ++i) {
    bool have = std::any_of(kept.begin(), kept.end(), [i](const SnappingListEntry& e) { return e.index == i; });
    if (have || gaps_.count(i)) continue;
    GameObject* made = provider_(*this, i);
    if (!made) {
      gaps_.insert(i);
      continue;
    }
    place(*made, i);
    kept.push_back({i, Ref<GameObject>(made), 0});
  }
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  shown_ = std::move(kept);
}

// For data that changed while the count did not: the provider is asked again for every entry in
// range, gaps included, and the scroll position stays.
void SnappingList::refreshShownEntries() {
  recycleAll();
  gaps_.clear();
  refreshShown();
}

void SnappingList::updateSnapDistances() {
  float centre = offset_ + snapCenter * viewLength();
  // Positive for an entry lying beyond the snap centre, negative for one before it. Entries added
  // by refreshShown hold 0 until this runs.
  for (SnappingListEntry& e : shown_) e.distanceFromSnapCenter = entryStart(e.index) + entrySize() * 0.5f - centre;
}

GameObject* SnappingList::shownEntryNamed(int index) const {
  // Matches the object's name, not the entry's index, so it finds only entries that the provider
  // named with their number.
  std::string name = std::to_string(index);
  for (const SnappingListEntry& e : shown_)
    if (GameObject* go = e.object.get(); go && go->name() == name) return go;
  logError("item==null");
  return nullptr;
}

}  // namespace ws
