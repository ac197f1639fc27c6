#pragma once
// One element of the endless carousel: where it sits on the track (v) and how it looks there.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ws {

class Image;
class RectTransform;
class UI_Control_ScrollFlow;

class UI_Control_ScrollFlow_Item : public Component {
 public:
  Ref<UI_Control_ScrollFlow> parent;
  Ref<RectTransform> rect;
  Ref<Image> img;
  float v = 0;     // place on the track
  Vec3 p{0};       // local position
  Vec3 s{1};       // local scale
  float sv = 0;    // current scale
  Vec4 color{1};   // the image's colour when it joined the carousel

  // Joins `parent`'s track at its start (v = 0), remembering rectangle, image and colour.
  void Init(UI_Control_ScrollFlow* parent);
  // Moves along the track by `value` and takes the position, scale and alpha of the new place.
  void Drag(float value);
};

}  // namespace ws
