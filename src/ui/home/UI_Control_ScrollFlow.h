#pragma once
// An endless horizontal carousel. The elements (children of `Rect`, each with
// UI_Control_ScrollFlow_Item) sit on a track v; three curves turn v into horizontal position,
// scale and alpha, so the element near v = 0.5 shows large in the middle and the others shrink
// and fade towards the sides. Dragging moves every element along the track, and elements that
// leave one end come back at the other. Releasing a drag, or tapping an element, glides the
// track until an element rests on a slot; MoveEnd then names the element at the centre.
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace ws {

class RectTransform;
class UI_Control_ScrollFlow_Item;

class UI_Control_ScrollFlow : public Component,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler,
                              public IPointerClickHandler {
 public:
  using Item = UI_Control_ScrollFlow_Item;

  Ref<RectTransform> Rect;  // empty: this object's own rectangle
  std::vector<Ref<Item>> Items;  // in track order (ascending v)
  float Width = 500;
  float MaxScale = 1;
  float StartValue = 0.1f;
  float AddValue = 0.2f;  // one slot
  float VMin = 0.1f;
  float VMax = 0.9f;
  AnimationCurve PositionCurve;
  AnimationCurve ScaleCurve;
  AnimationCurve ApaCurve;
  Vec2 start_point{0};
  Vec2 add_vect{0};
  bool _anim = false;
  float _anim_speed = 1;  // track units per second while gliding
  bool isRight = true;
  float v = 0;
  std::vector<Ref<Item>> GotoFirstItems;
  std::vector<Ref<Item>> GotoLaserItems;
  std::vector<Ref<Item>> SortValues;
  UiEvent<Item*> MoveEnd;
  int index = 0;
  float AddV = 0;
  float Vk = 0;
  float CurrentV = 0;
  float Vtotal = 0;
  float VT = 0;
  Ref<Item> Current;

  // Builds the carousel from the children of `Rect`.
  void Refresh();
  // Glides the track by k (negative: backwards); 0 starts nothing.
  void AnimToEnd(float k);
  // Puts `item` one slot after the last element.
  void ToLaster(Item* item);
  // Brings elements that left one end of the track back at the other after a move by `step`.
  void Check(float step);

  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;
  void onPointerClick(PointerEventData& e) override;

  void update() override;
  void lateUpdate() override;

 private:
  void StepAll(float step);
  void FindCurrent();
  void ToFirst(Item* item);
  void RemoveItem(Item* item);
};

}  // namespace ws
