#pragma once
// How agents steer in a Detour crowd: the obstacle-avoidance sampling and the per-agent
// parameters. Kept in one place so every crowd (and the benchmarks' raw crowd) steers alike.
#include <DetourCrowd.h>

namespace ws {

class NavCrowdTuning {
 public:
  static constexpr int kAvoidanceQuality = 1;  // of 0 (cheapest) to 3 (finest)

  static void configure(dtCrowd& crowd);
  static dtCrowdAgentParams agentParams(float radius, float height, float maxSpeed, float maxAcceleration);
};

}  // namespace ws
