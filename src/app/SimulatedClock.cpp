/*
 * Gives the engine's Clock whole seconds gathered from frame deltas.
 */
#include "app/SimulatedClock.h"

#include <cmath>

#include "platform/runtime/Clock.h"
#include "platform/scene/Engine.h"

namespace ws {

SimulatedClock::SimulatedClock(Engine& engine, const LocalDateTime& start) : engine_(engine) {
  engine_.system<Clock>().set(start);
}

void SimulatedClock::advance(float realDelta) {
  pending_ += realDelta;
  double whole = std::floor(pending_);
  if (whole < 1) return;
  engine_.system<Clock>().advance(static_cast<int64_t>(whole));
  // With frames of 0.75 s, the second passes on 1 and keeps 0.5.
  pending_ -= whole;
}

}  // namespace ws
