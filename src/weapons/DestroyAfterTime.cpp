/*
 * Counts down once and destroys its object, on game time or real time as realTime says when the
 * countdown starts.
 */
#include "weapons/DestroyAfterTime.h"

#include "platform/scene/Engine.h"

namespace ws {

void DestroyAfterTime::start() { startRoutine(Countdown()); }

Routine DestroyAfterTime::Countdown() {
  if (realTime)
    co_await Wait::realSeconds(lifetime);
  else
    co_await Wait::seconds(lifetime);
  engine().destroy(&gameObject());
}

}  // namespace ws
