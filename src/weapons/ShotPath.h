#pragma once
// The flight of a Realistic rifle bullet: integrated under gravity and air drag, the drag
// acting on the bullet's speed through the air, so a wind carries it sideways. A path is a
// list of points a fixed time step apart, from the muzzle to the range limit or the ground.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace ws {

class PhysicsWorld;

class ShotPath {
 public:
  struct Params {
    float muzzleVelocity = 800;       // m/s
    float ballisticCoefficient = 0;   // G1, lb/in²; 0: no drag (and then no wind drift)
    Vec3 gravity{0, -9.81f, 0};
    Vec3 wind{0};                     // m/s, the air's own motion
    float maxRange = 600;             // metres along the ground from the muzzle
    float step = 0.004f;              // seconds between points
  };

  // The drag factor k of a = -k |v - wind| (v - wind) for a coefficient (1/m); 0 for none.
  static float DragFactor(float ballisticCoefficient);

  // Integrates from `origin` along the unit `direction`.
  static ShotPath Fly(Vec3 origin, Vec3 direction, const Params& params);
  // The bore direction that puts the bullet back on the sight line `sight` at `zeroRange`
  // metres (the rifle's zero), with no wind.
  static Vec3 ZeroedBore(Vec3 sight, float zeroRange, const Params& params);
  // How far below the sight line the bullet is at `range` metres along it, in metres, for a
  // rifle zeroed at `zeroRange` (negative above it).
  static float DropBelowSight(float range, float zeroRange, const Params& params);

  const std::vector<Vec3>& points() const { return points_; }
  float step() const { return step_; }
  // The point where the path has come `distance` metres along the starting direction
  // (interpolated), or the last point.
  Vec3 pointAtRange(float distance) const;
  // The first hit zone along the path, by ray casts from point to point; the path is cut there.
  std::optional<RaycastHit> FirstZoneHit(PhysicsWorld& physics);
  // The path's point at the fraction `t` of its length (0 start, 1 end), by arc length.
  Vec3 pointAt(float t) const;
  // The flight direction at the fraction `t`.
  Vec3 directionAt(float t) const;
  float length() const;

 private:
  Vec3 origin_{0};
  Vec3 direction_{0, 0, 1};
  float step_ = 0.004f;
  std::vector<Vec3> points_;
  std::vector<float> lengths_;  // arc length up to each point
};

}  // namespace ws
