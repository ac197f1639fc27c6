#pragma once
// A flat picture in the world, such as the shotgun's reticle ("SpriteRenderer" in content).
// The quad lies in the object's XY plane, centred, seen from both sides.
//   {"type": "SpriteRenderer", "sprite": "Icon/Reticle", "color": [1, 1, 1, 1],
//    "size": [0.1, 0.1], "flipX": false, "flipY": false}
// A size of 0 takes the picture's pixels at 100 per unit.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace ws {

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Texture> sprite;
  Vec4 color{1};
  Vec2 size{0};
  bool flipX = false;
  bool flipY = false;

  // World-space size of the quad.
  Vec2 drawSize() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace ws
