/*
 * Binds each content key of a TweenAnimation to the member that holds its value, so renaming a key
 * here breaks content files that use it.
 */
#include "platform/tween/TweenComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenFieldCodecs.h"

namespace ws {

void registerTweenComponents(ComponentRegistry& registry) {
  // The enum members rely on the FieldCodec specialisations in TweenFieldCodecs.h, so that include
  // has to stay.
  registry.add<TweenAnimation>("TweenAnimation")
      .field("animation", &TweenAnimation::animation)
      .field("endValue", &TweenAnimation::endValue)
      .field("duration", &TweenAnimation::duration)
      .field("delay", &TweenAnimation::delay)
      .field("ease", &TweenAnimation::ease)
      .field("loops", &TweenAnimation::loops)
      .field("loopType", &TweenAnimation::loopType)
      .field("rotateMode", &TweenAnimation::rotateMode)
      .field("relative", &TweenAnimation::relative)
      .field("unscaled", &TweenAnimation::unscaled)
      .field("autoPlay", &TweenAnimation::autoPlay)
      .field("autoKill", &TweenAnimation::autoKill);
}

}  // namespace ws
