#pragma once
// Small numeric and vector helpers: tolerant zero tests, grid snapping, decay towards zero,
// angle normalising, distances and directions on the horizontal plane (XOZ), line–plane
// intersection and turning an object towards a target at a limited angular speed.
#include "platform/core/Math.h"

namespace ws {

class Transform;

class MathExtension {
 public:
  static constexpr float kEpsilon = 0.001f;

  // abs(v) < 0.001; `e` is not used.
  static bool IsZero(float v, float e);
  // A number of up to nine random digits 0 to 8 (leading zeros vanish); 0 for length 0 or less.
  static int GenerateRandomInt(int length);
  // 1 + 2 + ... + ladder; 0 below 1.
  static int GetLadder(int ladder);
  // `value` truncated to an integer, then down to a multiple of gridSize (towards zero).
  static int GridNumber(float value, int gridSize);
  // `value` moved towards zero by `gravity` without passing it.
  static float GravityNumber(float value, float gravity);
  // Into [0, 360]; 360 stays 360.
  static float NormalizeDegree(float degree);
  static Vec2 GridVector(Vec2 value, Vec2 gridSize);
  static Vec3 GetDirectionXOZ(Vec3 to, Vec3 from);
  static Vec3 GravityVector(Vec3 target, float gravity);
  // No longer than `mag`; the zero vector (and a log line) for a negative `mag`.
  static Vec3 Clamp(Vec3 value, float mag);
  // Where the line meets the plane; the zero vector unless the line runs along the normal.
  static Vec3 LinePlaneIntersection(Vec3 pointOnPlane, Vec3 planeNormal, Vec3 lineStart, Vec3 lineDirection);
  // As above, trying the reversed normal when the first try gives the zero vector.
  static Vec3 LinePlaneIntersectionBothSide(Vec3 pointOnPlane, Vec3 planeNormal, Vec3 lineStart,
                                            Vec3 lineDirection);
  static float GetDistanceXOZ(Vec3 to, Vec3 from);
  // Called once a frame: turns `_self` about its own up axis towards the target.
  static void RotateXOZByAngleSpeed(Transform& _self, const Transform& _target, float _angleSpeed);
  static void RotateXOZByAngleSpeed(Transform& _self, Vec3 _target, float _angleSpeed);
  // Called once a frame: turns `_self` about the world up axis towards the target, smoothed.
  static void RotateByAngleSpeed(Transform& _self, const Transform& _target, float _angleSpeed);
  static void RotateByAngleSpeed(Transform& _self, Vec3 _target, float _angleSpeed);
  static bool IsVectorAtLeft(Vec3 _origin, Vec3 _target);
  static Vec3 ReflectVectorXOZ(Vec3 _dir) { return {_dir.x, 0, _dir.z}; }
  static Vec3 ReflectVectorXOY(Vec3 _dir) { return {_dir.x, _dir.y, 0}; }
  static Vec3 ReflectVectorZOY(Vec3 _dir) { return {0, _dir.y, _dir.z}; }
  static bool IncludeEuclidDistance(Vec3 _pointA, Vec3 _pointB, float _dis);
  static bool IncludeEuclidDistanceXOZ(Vec3 _pointA, Vec3 _pointB, float _dis);
};

}  // namespace ws
