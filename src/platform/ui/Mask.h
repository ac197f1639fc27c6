#pragma once
// Clips everything under the element to its rectangle (its own graphic shows unless
// `showMaskGraphic` is off). Clipping is by the rectangle's screen bounds.
#include "platform/scene/Component.h"

namespace ws {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace ws
