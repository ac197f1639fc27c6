/*
 * Builds the tweens that animate a game object's transform, plus sequences and delayed calls, and
 * registers them on the current engine's TweenSystem. The public functions choose a getter, a
 * setter and, for a single axis, an index; the helpers in the unnamed namespace wrap these in
 * closures inside a new core. onTransform then gives the core its target and hands it to the
 * system, which returns the handle. Start values are not read here but when the tween starts.
 */
#include "platform/tween/Tweens.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws::Tweens {
namespace {

Tween onTransform(Transform& t, std::shared_ptr<TweenCore> core) {
  // The closures in the core hold a bare Transform pointer; this target is what stops the tween
  // once the object is destroyed. It must be set before the core is moved from on the next line.
  core->setTarget(&t.gameObject());
  return system().add(std::move(core));
}

// One axis of a vector property; the other axes are read fresh on every step, so two tweens on
// different axes of the same property do not fight.
Tween axisTween(Transform& t, int axis, float end, float duration, Vec3 (Transform::*get)() const,
                void (Transform::*set)(Vec3)) {
  // The closures run long after this call has returned, so they copy a plain pointer, the axis and
  // the member pointers instead of referring to the parameters.
  Transform* tr = &t;
  return onTransform(t, std::make_shared<ValueTween<float>>(
                            [tr, axis, get] { return (tr->*get)()[axis]; },
                            [tr, axis, get, set](float v) {
                              // Reads the whole vector, replaces one component and writes it back:
                              // at (1, 2, 3) with axis 1 and v = 5 it sets (1, 5, 3).
                              Vec3 p = (tr->*get)();
                              p[axis] = v;
                              (tr->*set)(p);
                            },
                            end, duration));
}

Tween vectorTween(Transform& t, Vec3 end, float duration, Vec3 (Transform::*get)() const,
                  void (Transform::*set)(Vec3)) {
  Transform* tr = &t;
  // ValueTween calls the getter in startup(), so the tween begins from wherever the transform is
  // by then; a relative tween adds `end` to that start instead of replacing it.
  return onTransform(t, std::make_shared<ValueTween<Vec3>>([tr, get] { return (tr->*get)(); },
                                                            [tr, set](Vec3 v) { (tr->*set)(v); }, end, duration));
}

Tween jumpTween(Transform& t, Vec3 end, float power, int count, float duration, Vec3 (Transform::*get)() const,
                void (Transform::*set)(Vec3)) {
  Transform* tr = &t;
  return onTransform(t, std::make_shared<JumpTween>([tr, get] { return (tr->*get)(); },
                                                     [tr, set](Vec3 v) { (tr->*set)(v); }, end, power, count,
                                                     duration));
}

}  // namespace

// Looked up on each call and not cached, so new tweens go to whichever engine is current.
TweenSystem& system() { return Engine::get().system<TweenSystem>(); }

Tween move(Transform& t, Vec3 end, float d) { return vectorTween(t, end, d, &Transform::position, &Transform::setPosition); }
// The axis is an index into Vec3: 0 is x, 1 is y, 2 is z.
Tween moveX(Transform& t, float end, float d) { return axisTween(t, 0, end, d, &Transform::position, &Transform::setPosition); }
Tween moveY(Transform& t, float end, float d) { return axisTween(t, 1, end, d, &Transform::position, &Transform::setPosition); }
Tween moveZ(Transform& t, float end, float d) { return axisTween(t, 2, end, d, &Transform::position, &Transform::setPosition); }

Tween localMove(Transform& t, Vec3 end, float d) {
  return vectorTween(t, end, d, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween localMoveX(Transform& t, float end, float d) {
  return axisTween(t, 0, end, d, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween localMoveY(Transform& t, float end, float d) {
  return axisTween(t, 1, end, d, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween localMoveZ(Transform& t, float end, float d) {
  return axisTween(t, 2, end, d, &Transform::localPosition, &Transform::setLocalPosition);
}

Tween jump(Transform& t, Vec3 end, float power, int count, float d) {
  return jumpTween(t, end, power, count, d, &Transform::position, &Transform::setPosition);
}
Tween localJump(Transform& t, Vec3 end, float power, int count, float d) {
  return jumpTween(t, end, power, count, d, &Transform::localPosition, &Transform::setLocalPosition);
}

Tween scale(Transform& t, Vec3 end, float d) {
  return vectorTween(t, end, d, &Transform::localScale, &Transform::setLocalScale);
}
// An end of 2 becomes (2, 2, 2). One vector tween writes all three axes in each step, unlike
// scaleX, scaleY and scaleZ, which leave the others alone.
Tween scale(Transform& t, float end, float d) { return scale(t, Vec3(end), d); }
Tween scaleX(Transform& t, float end, float d) { return axisTween(t, 0, end, d, &Transform::localScale, &Transform::setLocalScale); }
Tween scaleY(Transform& t, float end, float d) { return axisTween(t, 1, end, d, &Transform::localScale, &Transform::setLocalScale); }
Tween scaleZ(Transform& t, float end, float d) { return axisTween(t, 2, end, d, &Transform::localScale, &Transform::setLocalScale); }

Tween rotate(Transform& t, Vec3 endEuler, float d, RotateMode mode) {
  Transform* tr = &t;
  return onTransform(t, std::make_shared<RotateTween>([tr] { return tr->eulerAngles(); },
                                                       [tr](Vec3 e) { tr->setEulerAngles(e); }, endEuler, d, mode));
}

Tween localRotate(Transform& t, Vec3 endEuler, float d, RotateMode mode) {
  Transform* tr = &t;
  return onTransform(t, std::make_shared<RotateTween>([tr] { return tr->localEulerAngles(); },
                                                       [tr](Vec3 e) { tr->setLocalEulerAngles(e); }, endEuler, d,
                                                       mode));
}

Sequence sequence() {
  auto core = std::make_shared<SequenceCore>();
  // Copied, not moved: the system and the returned handle must share this one core, so that what
  // the caller adds through the handle reaches the sequence that is already registered.
  system().add(core);
  return Sequence(core);
}

Tween delayedCall(float delay, std::function<void()> callback, bool unscaled) {
  // With a duration of 0 the delay is the whole wait, and the callback runs as the completion. No
  // target is set, so no object's destruction cancels the call; a callback that uses an object
  // needs setTarget on the returned handle.
  auto core = std::make_shared<TweenCore>(0);
  // Negative delays count as none: -1 gives 0, while 0.5 stays 0.5.
  core->delay = delay > 0 ? delay : 0;
  core->unscaled = unscaled;
  core->onComplete = std::move(callback);
  return system().add(std::move(core));
}

}  // namespace ws::Tweens
