#pragma once
// Draws a generated mesh ("MeshRenderer" in content):
//   {"type": "MeshRenderer", "mesh": {"kind": "box", "size": [1, 1, 1]},
//    "color": [0.8, 0.2, 0.2, 1], "lit": true, "alpha": false, "material": null, "enabled": true}
// Equal shapes share one mesh, so a forest of identical trees is drawn in one batch.
#include "platform/render/MeshShape.h"
#include "platform/render/Renderer.h"

namespace ws {

class MeshRenderer : public Renderer {
 public:
  MeshShape shape;

  std::shared_ptr<const MeshData> mesh() override;

 private:
  std::shared_ptr<const MeshData> built_;
  MeshShape builtShape_;
};

}  // namespace ws
