#include "ui/home/UI_Control_ScrollFlow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/home/UI_Control_ScrollFlow_Item.h"

namespace ws {

namespace {
// An element this close to a slot (or an end of the track) is on it: track values add up in
// small steps and gather rounding, and an element resting on a slot must act the same whichever
// way the rounding went.
constexpr float kOnSlot = 1e-4f;
}  // namespace

void UI_Control_ScrollFlow::Refresh() {
  Transform& container = Rect ? Rect->transform() : transform();
  Items.clear();
  for (int i = 0; i < container.childCount(); ++i) {
    GameObject& child = container.child(i)->gameObject();
    Item* item = child.getComponent<Item>();
    if (!item) continue;
    if (Transform* label = child.transform().child(0))
      if (Text* text = label->gameObject().getComponent<Text>()) text->text = std::to_string(i);
    Items.emplace_back(item);
    item->Init(this);
    item->Drag(StartValue + i * AddValue);
  }
  FindCurrent();
  int children = container.childCount();
  VMax = StartValue + AddValue * (children > 4 ? children - 1 : 4);
  MoveEnd.invoke(Current.get());
}

void UI_Control_ScrollFlow::FindCurrent() {
  for (auto& ref : Items)
    if (Item* item = ref.get(); item && item->v - 0.5f < 0.05f) Current = ref;
}

void UI_Control_ScrollFlow::StepAll(float step) {
  for (auto& ref : Items)
    if (Item* item = ref.get()) item->Drag(step);
}

void UI_Control_ScrollFlow::onBeginDrag(PointerEventData& e) {
  start_point = e.position;
  _anim = false;
}

void UI_Control_ScrollFlow::onDrag(PointerEventData& e) {
  add_vect = e.position - start_point;
  v = e.delta.x / Width;
  StepAll(v);
  // Current names the element in the middle while the finger moves it, too.
  FindCurrent();
  Check(v);
}

void UI_Control_ScrollFlow::Check(float step) {
  if (step < 0) {
    isRight = false;
    GotoLaserItems.clear();
    for (auto& ref : Items)
      if (Item* item = ref.get(); item && item->v < VMin - AddValue / 2) GotoLaserItems.push_back(ref);
    for (auto& ref : GotoLaserItems)
      if (Item* item = ref.get()) ToLaster(item);
    GotoLaserItems.clear();
  } else if (step > 0) {
    isRight = true;
    GotoFirstItems.clear();
    for (size_t i = Items.size(); i-- > 1;)
      if (Item* item = Items[i].get(); item && item->v >= VMax - kOnSlot) GotoFirstItems.push_back(Items[i]);
    for (auto& ref : GotoFirstItems)
      if (Item* item = ref.get()) ToFirst(item);
    GotoFirstItems.clear();
  }
}

void UI_Control_ScrollFlow::RemoveItem(Item* item) {
  auto it = std::find_if(Items.begin(), Items.end(), [item](const Ref<Item>& r) { return r.get() == item; });
  if (it != Items.end()) Items.erase(it);
}

void UI_Control_ScrollFlow::ToLaster(Item* item) {
  item->v = Items.back()->v + AddValue;
  RemoveItem(item);
  Items.emplace_back(item);
}

void UI_Control_ScrollFlow::ToFirst(Item* item) {
  item->v = Items.front()->v - AddValue;
  RemoveItem(item);
  index = 0;
  Items.insert(Items.begin() + index, Ref<Item>(item));
}

void UI_Control_ScrollFlow::onEndDrag(PointerEventData&) {
  float k = 0;
  for (auto& ref : Items) {
    Item* item = ref.get();
    if (!item || item->v < VMin - kOnSlot) continue;
    k = std::fmod(item->v - VMin, AddValue);
    if (k < kOnSlot || AddValue - k < kOnSlot) k = 0;
    k = add_vect.x < 0 ? -k : AddValue - k;
    break;
  }
  AnimToEnd(k);
  // Let go right on a slot: nothing glides, and the handler still learns what is in the middle.
  if (!_anim) MoveEnd.invoke(Current.get());
}

void UI_Control_ScrollFlow::AnimToEnd(float k) {
  AddV = k;
  if (k > 0)
    Vk = 1;
  else if (k < 0)
    Vk = -1;
  else
    return;
  Vtotal = 0;
  _anim = true;
}

void UI_Control_ScrollFlow::onPointerClick(PointerEventData& e) {
  // The movement of this press: a tap moved (almost) not at all. The last drag's vector would
  // still hold the drag before it.
  add_vect = e.position - e.pressPosition;
  if (glm::dot(add_vect, add_vect) > 1) return;
  GameObject* pressed = e.rawPointerPress;
  Item* item = nullptr;
  for (Transform* t = pressed ? &pressed->transform() : nullptr; t && !item; t = t->parent()) {
    item = t->gameObject().getComponent<Item>();
    if (&t->gameObject() == &gameObject()) break;
  }
  if (item) AnimToEnd(0.5f - item->v);
}

void UI_Control_ScrollFlow::update() {
  if (!_anim) return;
  CurrentV = engine().time().deltaTime() * _anim_speed * Vk;
  VT = Vtotal + CurrentV;
  bool ended = false;
  if ((Vk > 0 && VT >= AddV) || (Vk < 0 && VT <= AddV)) {
    CurrentV = AddV - Vtotal;
    ended = true;
    _anim = false;
  }
  StepAll(CurrentV);
  FindCurrent();
  Check(CurrentV);
  Vtotal = VT;
  if (ended) MoveEnd.invoke(Current.get());
}

void UI_Control_ScrollFlow::lateUpdate() {
  for (auto& ref : Items) {
    Item* item = ref.get();
    if (!item || item->v < 0.1f - kOnSlot || item->v > 0.9f + kOnSlot) continue;
    auto at = std::upper_bound(SortValues.begin(), SortValues.end(), item->sv,
                               [](float scale, const Ref<Item>& other) { return scale < other->sv; });
    SortValues.insert(at, ref);
  }
  for (size_t k = 0; k < SortValues.size(); ++k) SortValues[k]->transform().setSiblingIndex(static_cast<int>(k));
  SortValues.clear();
}

}  // namespace ws
