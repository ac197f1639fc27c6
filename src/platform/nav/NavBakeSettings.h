#pragma once
// What a navigation mesh is baked for: the agent's size and reach, and the voxel grid it is
// rasterised on. Distances in scene units, slope in degrees.
#include <string>

namespace ws {

struct NavBakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;     // highest step an agent walks up
  float maxSlope = 45.0f;    // steepest walkable ground
  float cellSize = 0.3f;     // voxel width
  float cellHeight = 0.1f;   // voxel height
  int tileSize = 128;        // voxels along each side of a tile
  float minRegionSize = 8;   // voxels: smaller islands are dropped
  float maxEdgeLength = 12;  // longest polygon edge along a border

  // Empty when the settings can be baked, else what is wrong ("agentRadius must be ...").
  std::string problem() const;
};

}  // namespace ws
