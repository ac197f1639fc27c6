/*
 * Makes Animator available to content files under its own name, with its controller, speed and
 * time source as settable fields.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/scene/ComponentRegistry.h"

namespace ws {

void registerAnimComponents(ComponentRegistry& registry) {
  registry.add<Animator>("Animator")
      .field("controller", &Animator::controller)
      .field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime);
}

}  // namespace ws
