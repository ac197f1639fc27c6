/*
 * Copies the component's values into bake settings and files or withdraws bake requests as it is
 * enabled and disabled.
 */
#include "platform/nav/NavMeshSettings.h"

#include "platform/nav/NavigationSystem.h"
#include "platform/scene/Engine.h"

namespace ws {

// minRegionSize and maxEdgeLength aren't exposed on the component and keep their NavBakeSettings
// defaults.
NavBakeSettings NavMeshSettings::bakeSettings() const {
  NavBakeSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.maxClimb = maxClimb;
  s.maxSlope = maxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  s.tileSize = tileSize;
  return s;
}

void NavMeshSettings::rebake() {
  // Ignored while inactive, as onEnable() files a request anyway.
  if (isActiveAndEnabled()) engine().system<NavigationSystem>().requestBake(*this);
}

void NavMeshSettings::onEnable() { engine().system<NavigationSystem>().requestBake(*this); }

void NavMeshSettings::onDisable() {
  // Uses findSystem and accepts null, so disabling works without a navigation system.
  if (auto* nav = engine().findSystem<NavigationSystem>()) nav->forgetBake(*this);
}

}  // namespace ws
