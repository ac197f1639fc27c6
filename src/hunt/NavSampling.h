#pragma once
// Random target points on the navigation mesh: where animals are scattered at spawn, where
// they walk to (near their start point) and where they bolt to. Every draw goes through the
// engine's random source, so a seed replays the same hunt.
#include "platform/core/Math.h"

namespace ws {

class NavSampling {
 public:
  // A point around `position`, `minDir` to `range` times a random horizontal offset of length
  // at most 1, snapped to the mesh within `range`; `position` itself when no mesh is that close.
  static Vec3 GetNearRandomPositionOnNavmesh(Vec3 position, float range, float minDir);
  // A point `mindir` to `range` along `direction` from `position`, snapped to the mesh within
  // `range`; `position` itself when no mesh is that close.
  static Vec3 GetNearRandomPositionOnNavmesh(Vec3 position, float range, Vec3 direction, float mindir);
  // A point around `position`, drawn again around `initialPosition` when the first draw lies
  // farther than `InstialDir` from it (horizontally); snapped to the mesh within `range`, or
  // the unsnapped point when no mesh is that close.
  static Vec3 GetNearRandomPositionOnNavmesh_LimitRadius(Vec3 position, float range, Vec3 initialPosition,
                                                         float InstialDir, float minDir);

  // A random horizontal vector of length at most 1: a point of the unit ball with y dropped.
  static Vec3 RandomHorizontalOffset();
};

}  // namespace ws
