#pragma once
// One entry of a bullet's impact effects by surface material: the effect left on an object whose
// MaterialType (on it or on the object it belongs to, such as a tree for its trunk) names that
// material. Surfaces tagged Blood, Metal, Dirt or Concrete keep their own effects.
#include <vector>

#include "platform/scene/RecordCodec.h"
#include "platform/scene/Template.h"
#include "util/MaterialType.h"

namespace ws {

class GameObject;

struct MaterialImpact {
  MaterialTypeEnum material = MaterialTypeEnum::Plaster;
  TemplateRef effect;

  // The effect of the first entry for the material of `hit`; nullptr when `hit` has no
  // MaterialType or no entry names its material.
  static const TemplateRef* Find(const std::vector<MaterialImpact>& entries, const GameObject& hit);

  static constexpr auto recordFields() {
    return std::make_tuple(member("material", &MaterialImpact::material), member("effect", &MaterialImpact::effect));
  }
};

}  // namespace ws
