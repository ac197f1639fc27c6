#pragma once
// Sky, fog and ambient light of a scene ("RenderSettings" in content). The most recently
// enabled one is in force; without one the defaults below apply.
//   {"type": "RenderSettings", "skyTopColor": [...], "skyHorizonColor": [...],
//    "groundColor": [...], "fog": true, "fogColor": [...], "fogDensity": 0.004,
//    "ambientColor": [...]}
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ws {

struct Atmosphere {
  Vec4 skyTopColor{0.32f, 0.52f, 0.82f, 1};
  Vec4 skyHorizonColor{0.78f, 0.86f, 0.92f, 1};
  Vec4 groundColor{0.45f, 0.47f, 0.45f, 1};  // below the horizon
  bool fog = true;
  Vec4 fogColor{0.78f, 0.86f, 0.92f, 1};
  float fogDensity = 0.004f;  // exponential squared
  Vec4 ambientColor{0.42f, 0.45f, 0.5f, 1};
};

class RenderSettings : public Component, public Atmosphere {
 public:
  const Atmosphere& atmosphere() const { return *this; }
  void onEnable() override;
  void onDisable() override;
};

}  // namespace ws
