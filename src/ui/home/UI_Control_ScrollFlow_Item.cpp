/*
 * Places one carousel element: the owner's curves are read at the element's v and give its x,
 * alpha and scale. Init has to come before Drag, which does nothing without the owner stored
 * there.
 */
#include "ui/home/UI_Control_ScrollFlow_Item.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/home/UI_Control_ScrollFlow.h"

namespace ws {

void UI_Control_ScrollFlow_Item::Init(UI_Control_ScrollFlow* owner) {
  parent = Ref<UI_Control_ScrollFlow>(owner);
  rect = Ref<RectTransform>(&RectTransform::of(gameObject()));
  img = Ref<Image>(getComponent<Image>());
  if (Image* image = img.get()) color = image->color;
  // A rebuilt carousel places its elements afresh.
  v = 0;
}

void UI_Control_ScrollFlow_Item::Drag(float value) {
  UI_Control_ScrollFlow* flow = parent.get();
  if (!flow) return;
  v += value;
  p = transform().localPosition();
  p.x = flow->PositionCurve.evaluate(v) * flow->Width;
  transform().setLocalPosition(p);
  // The curve alone decides alpha; the image's own starting alpha is dropped.
  if (Image* image = img.get()) image->color = Vec4(Vec3(color), flow->ApaCurve.evaluate(v));
  sv = flow->ScaleCurve.evaluate(v) * flow->MaxScale;
  s = Vec3(sv, sv, 1);
  transform().setLocalScale(s);
}

}  // namespace ws
