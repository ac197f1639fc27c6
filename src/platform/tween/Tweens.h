#pragma once
// Making tweens. Every function starts the tween on the current engine's TweenSystem at once
// (it first moves in the coming tween phase, after its delay) and returns its handle. The
// default easing is OutQuad, on game time; see Tween for the settings.
//
// Values through a getter and a setter; the value type is the getter's (float, int, Vec2, Vec3,
// Vec4). Pass the object that the setter touches as target, so that the tween stops, without
// calling back, once that object is destroyed (an inactive target does not stop it):
//
//   Tweens::to(this, [this] { return countdown; }, [this](float v) { countdown = v; }, 0, 1)
//       .setUpdate(true).onComplete([this] { trail->setActive(true); });
//
// Fades and other tweens of interface or camera properties are this same form over the
// property: a canvas group fade is
//   Tweens::to(&group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, 0, 0.3f)
// and a field-of-view tween `Tweens::to(&camera, getFov, setFov, 60, 1)`.
//
// Transform shortcuts animate the transform of a game object and target that object.
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/JumpTween.h"
#include "platform/tween/RotateTween.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTween.h"

namespace ws::Tweens {

// The tween system of the current engine.
TweenSystem& system();

template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
Tween to(Getter&& getter, Setter&& setter, std::type_identity_t<T> end, float duration) {
  static_assert(kTweenableValue<T>, "the getter must return float, int, Vec2, Vec3 or Vec4");
  return system().add(std::make_shared<ValueTween<T>>(std::function<T()>(std::forward<Getter>(getter)),
                                                      std::function<void(T)>(std::forward<Setter>(setter)), end,
                                                      duration));
}

template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
Tween to(Object* target, Getter&& getter, Setter&& setter, std::type_identity_t<T> end, float duration) {
  return to(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration).setTarget(target);
}

// World position.
Tween move(Transform& transform, Vec3 end, float duration);
Tween moveX(Transform& transform, float end, float duration);
Tween moveY(Transform& transform, float end, float duration);
Tween moveZ(Transform& transform, float end, float duration);
// Position within the parent.
Tween localMove(Transform& transform, Vec3 end, float duration);
Tween localMoveX(Transform& transform, float end, float duration);
Tween localMoveY(Transform& transform, float end, float duration);
Tween localMoveZ(Transform& transform, float end, float duration);
// Jumps `count` times, `power` units high, while moving to `end`.
Tween jump(Transform& transform, Vec3 end, float power, int count, float duration);
Tween localJump(Transform& transform, Vec3 end, float power, int count, float duration);
// Local scale.
Tween scale(Transform& transform, Vec3 end, float duration);
Tween scale(Transform& transform, float end, float duration);
Tween scaleX(Transform& transform, float end, float duration);
Tween scaleY(Transform& transform, float end, float duration);
Tween scaleZ(Transform& transform, float end, float duration);
// Rotation to Euler angles in degrees, world or local.
Tween rotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween localRotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

// An empty sequence to build.
Sequence sequence();
// Calls `callback` once after `delay` seconds (game time, or unscaled time).
Tween delayedCall(float delay, std::function<void()> callback, bool unscaled = false);

}  // namespace ws::Tweens
