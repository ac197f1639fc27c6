/*
 * Fills a Detour crowd's avoidance slots 0 to 3 and builds agent parameters that pick one of them
 * by number. A crowd must go through configure before those numbers stand for the sampling levels
 * set here.
 */
#include "platform/nav/NavCrowdTuning.h"

#include <algorithm>

namespace ws {

void NavCrowdTuning::configure(dtCrowd& crowd) {
  // Slot 0 is copied before the loop overwrites it, so whatever the loop does not set is the same
  // in all four slots.
  dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
  struct Level {
    unsigned char divs, rings, depth;
  };
  const Level levels[kFinestAvoidance + 1] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i <= kFinestAvoidance; ++i) {
    p.velBias = 0.5f;
    p.adaptiveDivs = levels[i].divs;
    p.adaptiveRings = levels[i].rings;
    p.adaptiveDepth = levels[i].depth;
    crowd.setObstacleAvoidanceParams(i, &p);
  }
}

dtCrowdAgentParams NavCrowdTuning::agentParams(float radius, float height, float maxSpeed, float maxAcceleration,
                                               int avoidanceQuality, bool smoothPath) {
  dtCrowdAgentParams p{};
  p.radius = std::max(radius, 0.01f);
  p.height = std::max(height, 0.01f);
  p.maxSpeed = std::max(maxSpeed, 0.0f);
  p.maxAcceleration = std::max(maxAcceleration, 0.0f);
  // Both ranges grow with the radius after its lower bound: 0.5 gives 6 and 15 units.
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (smoothPath) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
  // Avoidance samples velocities up to the speed: nothing to sample for an agent held still.
  if (p.maxSpeed > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  // The clamp keeps the index within the slots configure fills: 7 becomes 3, -1 becomes 0.
  p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(avoidanceQuality, 0, kFinestAvoidance));
  p.queryFilterType = 0;
  return p;
}

}  // namespace ws
