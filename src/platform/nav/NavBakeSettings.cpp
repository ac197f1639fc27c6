/*
 * Checks bake settings one field at a time in a fixed order and gives the message of the first
 * that fails, so several bad values come to light one by one.
 */
#include "platform/nav/NavBakeSettings.h"

#include <cmath>

namespace ws {

namespace {
bool positive(float v) { return std::isfinite(v) && v > 0; }
bool notNegative(float v) { return std::isfinite(v) && v >= 0; }
}  // namespace

std::string NavBakeSettings::problem() const {
  if (!notNegative(agentRadius)) return "agentRadius must be a number of at least 0";
  if (!positive(agentHeight)) return "agentHeight must be a number above 0";
  if (!notNegative(maxClimb)) return "maxClimb must be a number of at least 0";
  // A comparison with NaN is false, so the range test alone would let NaN through; isfinite stops
  // it. 0 passes, 90 does not.
  if (!std::isfinite(maxSlope) || maxSlope < 0 || maxSlope >= 90) return "maxSlope must be in [0, 90) degrees";
  if (!positive(cellSize)) return "cellSize must be a number above 0";
  if (!positive(cellHeight)) return "cellHeight must be a number above 0";
  if (tileSize < 16 || tileSize > 1024) return "tileSize must be between 16 and 1024 voxels";
  if (!notNegative(minRegionSize)) return "minRegionSize must be a number of at least 0";
  if (!positive(maxEdgeLength)) return "maxEdgeLength must be a number above 0";
  return {};
}

}  // namespace ws
