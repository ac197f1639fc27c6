#include "weapons/Inspect.h"

#include "core/Constant.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"

namespace ws {

Animator* Inspect::GunAnimator() {
  if (!_gunanimator) _gunanimator = gameObject().getComponentInChildren<Animator>(true);
  return _gunanimator.get();
}

void Inspect::start() {
  _gunanimator = gameObject().getComponentInChildren<Animator>(true);
  if (Animator* a = _gunanimator.get()) a->setTrigger(Constant::Wait);
}

void Inspect::update() {
  InspectTime += engine().time().deltaTime();
  if (InspectTime > waitTime) {
    InspectTime = 0;
    if (Animator* a = _gunanimator.get()) a->setTrigger(Constant::Wait);
  }
}

void Inspect::onDisable() {
  // The hunt may start before the first frame found the animator: the draw still plays.
  if (Animator* a = GunAnimator()) a->setTrigger(Constant::Draw);
}

}  // namespace ws
