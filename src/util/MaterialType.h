#pragma once
// Tells impact effects what kind of surface an object is.
#include "platform/scene/Component.h"

namespace ws {

enum class MaterialTypeEnum : int {
  Plaster = 0,
  Metall = 1,
  Folliage = 2,
  Rock = 3,
  Wood = 4,
  Brick = 5,
  Concrete = 6,
  Dirt = 7,
  Glass = 8,
  Water = 9,
};

class MaterialType : public Component {
 public:
  MaterialTypeEnum TypeOfMaterial = MaterialTypeEnum::Plaster;
};

}  // namespace ws
