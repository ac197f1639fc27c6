#pragma once
// The preview of one weapon on the home screen: a camera rendering the weapon's turntable model
// into a texture that the weapon panel shows.
#include <cstdint>
#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RecordCodec.h"
#include "platform/scene/Ref.h"

namespace ws {

struct ShowGun {
  int32_t id = 0;  // the weapon
  Ref<ws::Camera> Camera;
  Ref<GameObject> GunObj;  // the model; its TweenAnimation turns it
  std::shared_ptr<Texture> render;  // what Camera renders into; its target texture when not set

  std::shared_ptr<Texture> Picture() const {
    if (render) return render;
    ws::Camera* c = Camera.get();
    return c ? c->targetTexture : nullptr;
  }

  static constexpr auto recordFields() {
    return std::make_tuple(member("id", &ShowGun::id), member("Camera", &ShowGun::Camera),
                           member("GunObj", &ShowGun::GunObj), member("render", &ShowGun::render));
  }
};

}  // namespace ws
