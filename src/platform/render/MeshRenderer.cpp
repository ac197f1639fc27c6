/*
 * Returns the mesh for the current shape, asking the resource cache again only when nothing is
 * built yet or the shape has changed.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"

namespace ws {

std::shared_ptr<const MeshData> MeshRenderer::mesh() {
  if (shape.kind == MeshKind::None) return nullptr;
  if (!built_ || !(shape == builtShape_)) {
    builtShape_ = shape;
    built_ = engine().resources().cached<MeshData>("mesh:" + shape.key(), [&] {
      return std::make_shared<MeshData>(shape.build());
    });
  }
  return built_;
}

}  // namespace ws
