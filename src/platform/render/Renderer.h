#pragma once
// Base of the components that draw a mesh (MeshRenderer, Terrain): the material fields and
// the hand-over to the render system while enabled.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/scene/Component.h"

namespace ws {

class Renderer : public Component {
 public:
  // Used when no shared material is set.
  Vec4 color{1};
  bool lit = true;
  bool alpha = false;
  std::shared_ptr<Material> sharedMaterial;

  // The material to change at run time: the shared one when set, else one made from this
  // renderer's fields on first use (after which the fields are no longer read).
  Material& material();
  Vec4 drawColor() const { return sharedMaterial ? sharedMaterial->color : color; }
  bool drawLit() const { return sharedMaterial ? sharedMaterial->lit : lit; }
  bool drawAlpha() const { return sharedMaterial ? sharedMaterial->alpha : alpha; }

  // The geometry in the object's space; null draws nothing.
  virtual std::shared_ptr<const MeshData> mesh() = 0;
  virtual Mat4 worldMatrix() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace ws
