#pragma once
// What drawing one camera needs from the render system: the things to draw and the light.
#include <vector>

#include "platform/render/RenderSettings.h"

namespace ws {

class Renderer;
class ParticleSystem;
class TrailRenderer;
class SpriteRenderer;

struct SceneView {
  const std::vector<Renderer*>* renderers = nullptr;
  const std::vector<ParticleSystem*>* particles = nullptr;
  const std::vector<TrailRenderer*>* trails = nullptr;
  const std::vector<SpriteRenderer*>* sprites = nullptr;
  Atmosphere atmosphere;
  Vec3 sunDirection{0.3f, -0.8f, 0.5f};  // the way the light travels
  Vec3 sunColor{0};                         // colour times intensity; black without a sun
};

}  // namespace ws
