#pragma once
// How agents steer in a Detour crowd: the obstacle-avoidance sampling and the per-agent
// parameters. Kept in one place so every crowd (and the benchmarks' raw crowd) steers alike.
#include <DetourCrowd.h>

namespace ws {

class NavCrowdTuning {
 public:
  static constexpr int kAvoidanceQuality = 1;  // of 0 (cheapest) to 3 (finest)
  static constexpr int kFinestAvoidance = 3;

  static void configure(dtCrowd& crowd);
  // `smoothPath`: straighten the path every step where the agent can see further along it.
  static dtCrowdAgentParams agentParams(float radius, float height, float maxSpeed, float maxAcceleration,
                                        int avoidanceQuality = kAvoidanceQuality, bool smoothPath = true);
};

}  // namespace ws
