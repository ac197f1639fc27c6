/*
 * Ties the names of five navigation components and their fields to C++ types and member pointers,
 * in one call on the registry. The strings stand apart from the members: renaming a member in C++
 * leaves its registered name as it was until the string is changed too.
 */
#include "platform/nav/NavComponents.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBox.h"
#include "platform/nav/NavMeshPlane.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/scene/ComponentRegistry.h"

namespace ws {

void registerNavComponents(ComponentRegistry& registry) {
  // The agent's avoidanceQuality and smoothPath are public fields as well, but have no entry here.
  registry.add<NavMeshAgent>("NavMeshAgent")
      .field("speed", &NavMeshAgent::speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("baseOffset", &NavMeshAgent::baseOffset)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height);
  registry.add<NavMeshSource>("NavMeshSource").field("obstacle", &NavMeshSource::obstacle);
  // Of the values in NavBakeSettings, minRegionSize and maxEdgeLength have no entry here.
  registry.add<NavMeshSettings>("NavMeshSettings")
      .field("agentRadius", &NavMeshSettings::agentRadius)
      .field("agentHeight", &NavMeshSettings::agentHeight)
      .field("maxClimb", &NavMeshSettings::maxClimb)
      .field("maxSlope", &NavMeshSettings::maxSlope)
      .field("cellSize", &NavMeshSettings::cellSize)
      .field("cellHeight", &NavMeshSettings::cellHeight)
      .field("tileSize", &NavMeshSettings::tileSize)
      .field("useCache", &NavMeshSettings::useCache);
  registry.add<NavMeshBox>("NavMeshBox")
      .field("center", &NavMeshBox::center)
      .field("size", &NavMeshBox::size)
      .field("walkable", &NavMeshBox::walkable);
  registry.add<NavMeshPlane>("NavMeshPlane")
      .field("center", &NavMeshPlane::center)
      .field("size", &NavMeshPlane::size)
      .field("walkable", &NavMeshPlane::walkable);
}

}  // namespace ws
