/*
 * Mirrors the object once at start, then re-aims it each update while a main camera exists.
 */
#include "util/LookAtCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace ws {

void LookAtCamera::start() { transform().setLocalScale(Vec3(-1, 1, 1)); }

void LookAtCamera::update() {
  if (Camera* cam = Camera::main()) transform().lookAt(cam->transform().position());
}

}  // namespace ws
